/*
 * Feeds touches and key releases straight into the engine's input and checks which listeners and
 * menu items react. Listeners built by Log write to one shared list of lines, so a test compares
 * who was called, and in what order, as plain text; menu items add to a press counter instead. The
 * fixture gives each test a fresh engine with one plain layer. After a scene is pushed or popped,
 * a frame runs before the next touch is sent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/director/EventDispatcher.h"
#include "engine/director/Transition.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "tests/support/TestEngine.h"

using namespace eng;

namespace {

struct Log {
  std::vector<std::string> lines;
  // The callbacks keep a pointer to this Log, so it has to stay in place while they can still be
  // called. `claim` is what onBegan returns, and so decides whether the rest of the touch comes to
  // this listener.
  TouchListener listener(const std::string& who, bool claim) {
    TouchListener l;
    l.onBegan = [this, who, claim](const Touch&) {
      lines.push_back(who + " began");
      return claim;
    };
    l.onMoved = [this, who](const Touch&) { lines.push_back(who + " moved"); };
    l.onEnded = [this, who](const Touch&) { lines.push_back(who + " ended"); };
    return l;
  }
};

class TouchDispatch : public ::testing::Test {
 protected:
  // The picture is registered before any test calls button(), which builds its items from it.
  void SetUp() override {
    t.addPicture("btn.png", 100, 100);
    layer = t.runPlainScene();
  }
  // The move goes to the same point, so one tap on a claiming listener logs three lines: began,
  // moved, ended.
  void tap(Vec2 p) {
    t.engine().input().touchBegan(p);
    t.engine().input().touchMoved(p);
    t.engine().input().touchEnded(p);
  }
  // The item's callback holds a reference to `presses`, so the counter must outlive any touch that
  // can still press the item. Each call adds a separate menu at z 10.
  MenuItemImage* button(Node* parent, Vec2 at, int& presses) {
    auto* menu = parent->add(Menu::create(), 10);
    auto* item = menu->addItem(MenuItemImage::create("btn.png", "btn.png", [&presses](Node*) { ++presses; }));
    item->setPosition(at);
    return item;
  }
  test::TestEngine t;
  Layer* layer = nullptr;
  Log log;
};

// Asked in drawing order from the top: middle declines, high claims, and low is never asked.
// Having declined, middle hears nothing more of this touch.
TEST_F(TouchDispatch, TopmostFirstAndTheClaimingListenerOwnsTheTouch) {
  auto* low = layer->add(std::make_unique<Node>(), 1);
  auto* high = layer->add(std::make_unique<Node>(), 2);
  auto* middle = layer->add(std::make_unique<Node>(), 2);  // same z, added later: drawn above `high`
  t.engine().input().addTouchListener(low, log.listener("low", true));
  t.engine().input().addTouchListener(high, log.listener("high", true));
  t.engine().input().addTouchListener(middle, log.listener("middle", false));
  tap({5, 5});
  EXPECT_EQ(log.lines, (std::vector<std::string>{"middle began", "high began", "high moved", "high ended"}));
}

TEST_F(TouchDispatch, AnUnclaimedTouchSendsNoMovedOrEnded) {
  t.engine().input().addTouchListener(layer, log.listener("layer", false));
  tap({5, 5});
  EXPECT_EQ(log.lines, (std::vector<std::string>{"layer began"}));
}

TEST_F(TouchDispatch, MenuItemsFireOnReleaseOverThemselvesOnly) {
  int presses = 0;
  button(layer, {200, 200}, presses);
  tap({200, 200});
  EXPECT_EQ(presses, 1);
  // The press starts on the button but is released 200 away on both axes, so it does not count.
  t.engine().input().touchBegan({200, 200});
  t.engine().input().touchMoved({400, 400});
  t.engine().input().touchEnded({400, 400});
  EXPECT_EQ(presses, 1);
  // Centred on x = 200, the picture ends at 250, so 260 misses it.
  tap({260, 200});  // outside its 100 x 100 picture
  EXPECT_EQ(presses, 1);
}

TEST_F(TouchDispatch, HiddenParentOrDisabledItemGetsNothingAndTheTouchFallsThrough) {
  int presses = 0;
  auto* holder = layer->add(std::make_unique<Node>(), 5);
  auto* item = button(holder, {200, 200}, presses);
  t.engine().input().addTouchListener(layer, log.listener("layer", true));
  // The item itself stays visible here; hiding its parent is enough to keep touches from it.
  holder->setVisible(false);
  tap({200, 200});
  holder->setVisible(true);
  item->setEnabled(false);
  tap({200, 200});
  EXPECT_EQ(presses, 0);
  // Two taps of three lines each.
  EXPECT_EQ(log.lines.size(), 6u);  // both taps reached the layer below
  item->setEnabled(true);
  tap({200, 200});
  EXPECT_EQ(presses, 1);
}

TEST_F(TouchDispatch, NoInputToAPausedSceneOrDuringATransition) {
  t.engine().input().addTouchListener(layer, log.listener("below", true));
  int keys = 0;
  t.engine().input().addKeyListener(layer, [&](KeyCode) { ++keys; });
  auto over = Scene::create();
  // The transition lasts 1 second, so after a single frame it is still running and the first tap
  // and key fall inside it.
  t.director().pushScene(std::move(over), Transition::moveInR(1.0));
  t.frame();
  tap({5, 5});
  t.engine().input().keyReleased(KeyCode::Back);
  t.run(1.1);  // transition over: the pushed scene is on top, the one below paused
  tap({5, 5});
  t.engine().input().keyReleased(KeyCode::Back);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(keys, 0);
  t.director().popScene();
  t.frame();
  tap({5, 5});
  t.engine().input().keyReleased(KeyCode::Back);
  // Only the tap and key sent after the pop arrive: three lines and one key.
  EXPECT_EQ(log.lines.size(), 3u);
  EXPECT_EQ(keys, 1);
}

// A zero scale cannot be inverted, so no touch point maps back into the button's own space. The
// taps try its position, the origin and a far point, then a scale that is zero on x alone.
TEST_F(TouchDispatch, AButtonAtScaleZeroCoversNothing) {
  int presses = 0;
  auto* item = button(layer, {200, 200}, presses);
  item->setScale(0);
  for (Vec2 p : {Vec2{200, 200}, Vec2{0, 0}, Vec2{639, 1095}}) tap(p);
  item->setScale(0, 1);
  tap({200, 200});
  EXPECT_EQ(presses, 0);
  // At 0.1 the picture is 10 wide, and a tap at its centre still hits.
  item->setScale(0.1);
  tap({200, 200});
  EXPECT_EQ(presses, 1);
}

// The second touchBegan adds no line and does not take the touch over: the first one still gets
// its end.
TEST_F(TouchDispatch, ASecondFingerWhileOneIsDownIsIgnored) {
  t.engine().input().addTouchListener(layer, log.listener("layer", true));
  t.engine().input().touchBegan({1, 1});
  t.engine().input().touchBegan({2, 2});
  t.engine().input().touchEnded({1, 1});
  EXPECT_EQ(log.lines, (std::vector<std::string>{"layer began", "layer ended"}));
}

}  // namespace

namespace {

using eng::KeyCode;

// `item` dangles once the frame has run, so from there on the test looks only at the counter.
TEST_F(TouchDispatch, AButtonRemovedWhileHeldNeitherFiresNorIsTouchedAgain) {
  int presses = 0;
  auto* item = button(layer, {200, 200}, presses);
  t.engine().input().touchBegan({200, 200});
  item->removeFromParent();
  t.frame();  // the button is destroyed here
  t.engine().input().touchMoved({200, 200});
  t.engine().input().touchEnded({200, 200});
  EXPECT_EQ(presses, 0);
}

// high is asked first and removes low while the same touchBegan is still being handed out. It
// returns false, so the touch would go on to low, and no frame has run in between to tidy up.
TEST_F(TouchDispatch, AListenerRemovedByAnEarlierHandlerGetsNothing) {
  auto* low = layer->add(std::make_unique<Node>(), 1);
  auto* high = layer->add(std::make_unique<Node>(), 2);
  t.engine().input().addTouchListener(low, log.listener("low", true));
  TouchListener remover = log.listener("high", false);
  remover.onBegan = [&](const Touch&) {
    log.lines.push_back("high began");
    low->removeFromParent();
    return false;
  };
  t.engine().input().addTouchListener(high, remover);
  tap({5, 5});
  EXPECT_EQ(log.lines, (std::vector<std::string>{"high began"}));
}

// The push interrupts a held button, which must lose its selected look without firing. After the
// pop a fresh tap has to work, so nothing of the old touch may linger.
TEST_F(TouchDispatch, ATouchTakenAwayByAPushedSceneLeavesNoButtonPressed) {
  int presses = 0;
  auto* item = button(layer, {200, 200}, presses);
  t.engine().input().touchBegan({200, 200});
  EXPECT_TRUE(item->isSelected());
  t.director().pushScene(Scene::create());
  t.frame();
  t.engine().input().touchEnded({200, 200});
  EXPECT_FALSE(item->isSelected());
  t.director().popScene();
  t.frame();
  EXPECT_EQ(presses, 0);
  tap({200, 200});
  EXPECT_EQ(presses, 1);
}

// Both listeners claim the touch, and with swallow off high does not stop it from reaching low.
// Each phase goes to both, topmost first, before the next phase starts.
TEST_F(TouchDispatch, ANonSwallowingClaimGetsTheRestOfTheTouchAndLetsItThrough) {
  auto* low = layer->add(std::make_unique<Node>(), 1);
  auto* high = layer->add(std::make_unique<Node>(), 2);
  t.engine().input().addTouchListener(low, log.listener("low", true));
  TouchListener watcher = log.listener("high", true);
  watcher.swallow = false;
  t.engine().input().addTouchListener(high, watcher);
  tap({5, 5});
  EXPECT_EQ(log.lines, (std::vector<std::string>{"high began", "low began", "high moved", "low moved",
                                                 "high ended", "low ended"}));
}

}  // namespace
