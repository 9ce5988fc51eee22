#include "effects/speakInstruction.h"

#include <algorithm>
#include <memory>

#include "effects/latchBackKey.h"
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
    listen();
    askedAt_ = engine().director().gameTime();
    askedByKey_ = engine().input().keyBeingReleased() == KeyCode::Back;
    if (delay <= 0) {
      start(file);
      return;
    }
    later(delay, file);
  }

  // One voice at a time: a praise line cuts the instruction speaking, and holds back one still to come.
  void praise(const std::string& file) {
    cut();
    engine().audio().playVoice(file);
    if (const double length = engine().audio().effectLength(file); length > 0)
      praiseEnds_ = std::max(praiseEnds_, engine().director().gameTime() + length);
  }

 private:
  void listen() {
    if (!listening_) {
      listening_ = true;
      engine().input().addKeyListener(this, [this](KeyCode k) {
        if (k != KeyCode::Back) return;
        // A line asked for by the key itself (the exit popup's question) answers it: it stays, and so
        // through the presses its screen's latch ignores in the second after.
        if (askedByKey_ && engine().director().gameTime() - askedAt_ < kBackKeyLatchTime) return;
        stopAllActions();
        cut();
      });
    }
  }

  void later(double delay, const std::string& file) {
    runAction(Sequence::create({DelayTime::create(delay), CallFunc::create([this, file] { start(file); })}));
  }

  void start(const std::string& file) {
    if (const double wait = praiseEnds_ - engine().director().gameTime(); wait > 1e-9) {
      later(wait, file);
      return;
    }
    engine().audio().playVoice(file);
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
  double praiseEnds_ = 0;  // game time
  double askedAt_ = -1;    // game time
  bool askedByKey_ = false;
};

InstructionVoice& voiceOf(Node& at) {
  Node& root = at.scene() ? *at.scene() : at;
  for (const auto& child : root.children())
    if (child->name() == kVoiceName) return *static_cast<InstructionVoice*>(child.get());
  auto* voice = root.add(std::make_unique<InstructionVoice>());
  voice->setName(kVoiceName);
  return *voice;
}

}  // namespace

void speakInstruction(Node& screen, const std::string& file, double delay) {
  voiceOf(screen).say(file, delay);
}

void speakPraise(Node& at, const std::string& file) { voiceOf(at).praise(file); }
