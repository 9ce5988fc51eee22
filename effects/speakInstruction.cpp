#include "effects/speakInstruction.h"

#include <memory>

#include "defs/MusicState.h"
#include "effects/playSoundEffect.h"
#include "engine/Engine.h"
#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

const char* const kVoiceName = "instructionVoice";
const char* const kWatch = "watchScreen";

// A screen's speaker. It hangs from the scene's root, out of reach of a screen that stops every
// action of its own tree when it leaves, so the line is still cut as the next screen comes in.
class InstructionVoice : public Node {
 public:
  void say(const std::string& file, double delay) {
    cut();
    stopAllActions();
    if (!listening_) {
      listening_ = true;
      engine().input().addKeyListener(this, [this](KeyCode k) {
        if (k != KeyCode::Back) return;
        stopAllActions();
        cut();
      });
    }
    if (delay <= 0) {
      start(file);
      return;
    }
    runAction(Sequence::create({DelayTime::create(delay), CallFunc::create([this, file] { start(file); })}));
  }

 private:
  void start(const std::string& file) {
    if (getMusicState() == 0) return;
    playSoundEffect(file);
    speaking_ = file;
    // A length the backend does not know keeps the line counted as speaking until it is cut.
    if (const double length = engine().audio().effectLength(file); length > 0)
      runAction(Sequence::create({DelayTime::create(length), CallFunc::create([this] { ended(); })}));
    schedule(
        [this](double) {
          if (scene() != engine().director().runningScene()) cut();
        },
        0, kWatch);
  }

  void ended() {
    speaking_.clear();
    unschedule(kWatch);
  }

  void cut() {
    if (speaking_.empty()) return;
    engine().audio().stopEffect(speaking_);
    ended();
  }

  std::string speaking_;
  bool listening_ = false;
};

}  // namespace

void speakInstruction(Node& screen, const std::string& file, double delay) {
  Node& root = screen.scene() ? *screen.scene() : screen;
  InstructionVoice* voice = nullptr;
  for (const auto& child : root.children())
    if (child->name() == kVoiceName) voice = static_cast<InstructionVoice*>(child.get());
  if (!voice) {
    voice = root.add(std::make_unique<InstructionVoice>());
    voice->setName(kVoiceName);
  }
  voice->say(file, delay);
}
