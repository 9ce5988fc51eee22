#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "defs/LeadsOn.h"
#include "engine/action/Action.h"
#include "scenes/levels/kit/DragTool.h"
#include "scenes/levels/kit/HitArea.h"

namespace eng {
class Node;
}  // namespace eng

class Stages;
class TouchTable;

// One task of a level: the thing tapped to open it, the close-up that pops in, the tool that works
// it and what finishing pays. It keeps the task's progress (waiting, opening, open with its tool
// taken or not, done) and which of its parts are done.
class Stage {
 public:
  // A node of the close-up and its pop-in; the ready call-back ends each run, so it runs once per node.
  struct PopInRun {
    eng::Node* node;
    eng::ActionPtr (*shape)();
    double delay = 0;
  };
  // A touch that works the open stage: a tool taken, a piece chosen.
  struct Take {
    const char* name;
    HitArea where;
    std::function<void()> action;
    bool setsBusy = true;
    // Checked besides the stage being open with nothing taken.
    std::function<bool()> also = {};
    // The part this take works: once it is done, the take no longer leads on.
    int part = -1;
    // Where the tool taken here goes (its target, what it rubs), for the stuck hint; none: nowhere.
    std::function<const eng::Node*()> carryTo = {};
    // The tool this take drags, with the stage's taken flag as its own: the stage picks it up before
    // `action`, moves it with the finger and lets it go by its release rule.
    std::optional<DragTool::Settings> drag = std::nullopt;
    // Each move while this take's tool is carried, after the tool followed the finger (rubbing).
    std::function<void(eng::Vec2)> whileCarried = {};
  };
  struct Settings {
    const char* name;
    // Tapped to open the stage (with the click, setting the busy flag unless `openBusy` is false).
    eng::Node* opener = nullptr;
    // The opener's hint wobble stops when it is tapped.
    bool stopsOpener = true;
    bool openBusy = true;
    std::vector<PopInRun> closeUp = {};
    const char* readySound = nullptr;
    // Shown when the close-up is in; `wobbleTool` starts its hint wobble then.
    eng::Node* tool = nullptr;
    bool wobbleTool = false;
    std::vector<Take> takes = {};
    // Before the pop-in, and after the tool is shown.
    std::function<void()> onOpen = {};
    std::function<void()> onReady = {};
    // Coins each pay() adds.
    int pays = 0;
    // Open from the level's start, with nothing to tap.
    bool openAtStart = false;
    // Opens and takes touches only once this stage is done.
    const Stage* after = nullptr;
    // Opens only while this holds as well.
    std::function<bool()> openWhen = {};
    // Parts to finish (spots, pieces, stones) before the stage is.
    int parts = 0;
  };

  // `all` is the level's stage list: while another stage's close-up is on screen, this one takes no touch.
  Stage(Settings settings, bool* busy, std::function<void(int)> award, const Stages* all = nullptr);

  const char* name() const { return settings_.name; }
  bool waiting() const { return phase_ == Phase::Waiting; }
  bool opening() const { return phase_ == Phase::Opening; }
  // Open, its previous stage done, nothing taken.
  bool ready() const;
  bool taken() const { return taken_; }
  bool done() const { return phase_ == Phase::Done; }
  // Opening or open: its close-up is on screen.
  bool shown() const { return phase_ == Phase::Opening || phase_ == Phase::Open; }
  // Its close-up is on screen (over everything that is not part of it).
  bool closeUpShown() const { return shown() && !settings_.closeUp.empty(); }
  bool canOpen() const;
  bool partDone(int i) const { return parts_[static_cast<std::size_t>(i)]; }
  // What leads on here: carrying the tool taken to where it goes while one is, else tapping the
  // opener while it can open, else the first take that would act and works a part still to do (a
  // tap, or its tool carried or rubbed over where it goes); nothing when the point that matters (the
  // one the stuck hint shows) lies outside `reach`.
  std::optional<Lead> lead(const eng::Rect& reach) const;

  // The opener's touch rule, then the takes', in that order.
  void addTo(TouchTable& table);
  // While a take's tool is carried: the tool follows the finger, then the take's own move.
  void moved(eng::Vec2 p);
  // The finger lifts: the carried tool's release rule.
  void released();
  // The tap on the opener: the pop-in, ending with show().
  void open();
  // The close-up is in: the ready sound, the tool shown, the busy flag cleared (unless `frees` is false).
  void show(bool frees = true);
  // The taken flag a dragged tool sets and clears.
  bool* takenFlag() { return &taken_; }
  void take() { taken_ = true; }
  void putDown() { taken_ = false; }
  // One part done; true once every part is.
  bool finishPart(int i);
  bool allParts() const;
  void undoPart(int i) { parts_[static_cast<std::size_t>(i)] = false; }
  // Done, nothing taken, and (unless `frees` is false) the busy flag cleared.
  void finish(bool frees = true);
  // The close-up pops out; the call-back ends each node's pop-out.
  void close(const std::function<void()>& then = {});
  void closeAndPay();
  void pay();

 private:
  enum class Phase { Waiting, Opening, Open, Done };
  bool covered() const;

  Settings settings_;
  bool* busy_;
  std::function<void(int)> award_;
  const Stages* all_;
  Phase phase_;
  bool taken_ = false;
  // The take that acted last: the one whose tool is taken.
  std::size_t lastTake_ = 0;
  // One per take; a take without a tool has an empty one.
  std::vector<DragTool> tools_;
  std::vector<bool> parts_;
};
