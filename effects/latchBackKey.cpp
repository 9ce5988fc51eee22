#include "effects/latchBackKey.h"

#include <utility>

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"

using namespace eng;

namespace {
constexpr double kLatchTime = 1.0;
}  // namespace

bool latchBackKey(Node& owner, bool& latch, const std::function<void()>& effects,
                  std::function<void()> onCleared) {
  if (latch) return false;
  latch = true;
  if (effects) effects();
  owner.runAction(Sequence::create(
      {DelayTime::create(kLatchTime), CallFunc::create([&latch, cleared = std::move(onCleared)] {
         latch = false;
         if (cleared) cleared();
       })}));
  return true;
}
