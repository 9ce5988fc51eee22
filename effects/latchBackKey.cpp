#include "effects/latchBackKey.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"

using namespace eng;

namespace {}  // namespace

bool latchBackKey(Node& owner, bool& latch, const std::function<void()>& effects,
                  std::function<void()> onCleared) {
  if (latch) return false;
  latch = true;
  Director& director = engineOf(owner).director();
  const std::size_t waiting = director.pendingRequestCount();
  if (effects) effects();
  // A key that asks for a change of screen wins over the change the screen's own timer asked for in
  // the frame just run: the click the child hears does what it says.
  if (director.pendingRequestCount() > waiting) director.dropTimedRequests(owner.scene(), waiting);
  owner.runAction(Sequence::create(
      {DelayTime::create(kBackKeyLatchTime), CallFunc::create([&latch, cleared = std::move(onCleared)] {
         latch = false;
         if (cleared) cleared();
       })}));
  return true;
}
