// The grown-ups' corner: volumes and the day's limit by thumb-sized steps, applied as they change, and
// "Start again" behind "Are you sure?", which clears the progress in one transaction and keeps the rest.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "defs/GrownUpsSettings.h"
#include "engine/Engine.h"
#include "engine/backends/null/MemoryStore.h"
#include "engine/scene/Label.h"
#include "engine/services/Application.h"
#include "scenes/front/Scene_Home.h"
#include "scenes/front/Scene_Parents.h"
#include "tests/scenes/front/HomeBonusAgeRig.h"

namespace {

using Volume = eng::AudioEngine::Volume;

// Counts the transactions the game commits.
class CountingStore : public eng::MemoryStore {
 public:
  // Runs from the store's creation on, so a test notes the value before a step and looks at the
  // difference.
  int commits = 0;

 protected:
  // Counts the call before handing it on, so a commit that fails counts too. MemoryStore still
  // does the writing, which keeps the values readable for the test.
  Stored commitWrites(const Transaction& writes, const Outcome& outcome) override {
    ++commits;
    return MemoryStore::commitWrites(writes, outcome);
  }
};

// Opens the screen on a store filled beforehand. The constructor's order matters: the values
// first, then the volumes taken from them, then the scene, and one frame before a test looks at
// it.
struct Corner {
  // Borrowed: the engine's backends own the store. It must stay declared above `t`, whose
  // initializer sets it; members are initialized in order of declaration, so further down the
  // nullptr would overwrite the pointer.
  CountingStore* store = nullptr;
  test::TestEngine t{[this] {
    eng::Backends b;
    auto s = std::make_unique<CountingStore>();
    // Taken before the move, which leaves `s` empty.
    store = s.get();
    b.store = std::move(s);
    return b;
  }()};

  explicit Corner(const std::map<std::string, std::int32_t>& values = {}) {
    for (const auto& [key, value] : values) store->setInteger(key, value);
    // As the game's start-up does.
    applyStoredVolumes();
    t.useAssetPack();
    t.director().runWithScene(Scene_Parents::createScene());
    t.frame();
  }
  // The buttons showing `image`, in the order the screen builds them (top to bottom).
  eng::Node* button(const std::string& image, std::size_t n = 0) {
    // `n` counts from 0, and past the last match the result is null, so a caller that follows the
    // pointer needs the picture to be there.
    auto all = test::findAllByImage(t.director().runningScene(), image);
    return n < all.size() ? all[n] : nullptr;
  }
  void tap(const std::string& image, std::size_t n = 0) {
    eng::Node* b = button(image, n);
    // A failed ASSERT leaves only this helper, not the test that called it, so the test's later
    // steps still run.
    ASSERT_NE(b, nullptr) << image << " " << n;
    t.tapNode(b);
  }
  // The fallback of -1 tells a missing key from a stored 0, which is a real value for the volumes
  // and the limit.
  std::int32_t stored(const std::string& key) { return store->getInteger(key, -1); }
  bool labelShows(const std::string& text) {
    // Walks the whole tree with a stack of its own. The text must match in full, and visibility is
    // not looked at, so a hidden label counts as well.
    std::vector<const eng::Node*> todo{t.director().runningScene()};
    while (!todo.empty()) {
      const eng::Node* n = todo.back();
      todo.pop_back();
      if (auto* l = dynamic_cast<const eng::Label*>(n); l && l->string() == text) return true;
      for (const auto& c : n->children()) todo.push_back(c.get());
    }
    return false;
  }
};

// Which of the equal plus or minus buttons to take, from the top: kVoice with the minus picture
// presses the third minus.
constexpr std::size_t kMusic = 0, kEffects = 1, kVoice = 2, kLimit = 3;

TEST(Parents, VolumesMoveByTensWithinTheirRangeAndApplyAtOnce) {
  Corner c({{"vol_effects", 35}});
  EXPECT_TRUE(c.labelShows("Music: 100"));
  // Music is already at 100, so this tap checks the upper end of the range.
  c.tap("gp_btn_plus.png", kMusic);
  EXPECT_EQ(c.stored("vol_music"), 100);
  c.tap("gp_btn_minus.png", kMusic);
  EXPECT_EQ(c.stored("vol_music"), 90);
  EXPECT_DOUBLE_EQ(c.t.engine().audio().volume(Volume::Music), 0.9);
  EXPECT_TRUE(c.labelShows("Music: 90"));

  // A value set by hand goes to the next step.
  c.tap("gp_btn_plus.png", kEffects);
  // From 35 one step up is 40, the next multiple of ten, and not 45.
  EXPECT_EQ(c.stored("vol_effects"), 40);
  // Four taps bring 40 down to 0; the other two check that it stops there.
  for (int i = 0; i < 6; ++i) c.tap("gp_btn_minus.png", kEffects);
  EXPECT_EQ(c.stored("vol_effects"), 0);
  EXPECT_EQ(c.t.engine().audio().volume(Volume::Effects), 0);

  // The voice's sample line says at what level it now speaks; at 0 it is silent.
  c.tap("gp_btn_minus.png", kVoice);
  EXPECT_EQ(c.t.events("sound").back().num("volume"), 0.9);
  // The first tap left the voice at 90, so nine more bring it to exactly 0.
  for (int i = 0; i < 9; ++i) c.tap("gp_btn_minus.png", kVoice);
  EXPECT_EQ(c.stored("vol_voice"), 0);
  const auto last = c.t.events("sound").back();
  EXPECT_EQ(last.str("file"), "m_random_4.mp3");
  EXPECT_EQ(last.num("volume"), 0);
  ASSERT_NE(last.find("volume"), nullptr);
}

TEST(Parents, TheDayLimitStepsThroughItsChoices) {
  Corner c({{"play_limit", 25}});
  EXPECT_TRUE(c.labelShows("Play time a day: 25 minutes"));
  // 25 lies between two choices, so the step down goes to the nearest lower one, 20.
  c.tap("gp_btn_minus.png", kLimit);
  EXPECT_EQ(c.stored("play_limit"), 20);
  std::vector<std::int32_t> seen;
  // Three taps reach 60 by uneven steps (30, 45, 60); the last two check that it stays there.
  for (int i = 0; i < 5; ++i) {
    c.tap("gp_btn_plus.png", kLimit);
    seen.push_back(c.stored("play_limit"));
  }
  EXPECT_EQ(seen, (std::vector<std::int32_t>{30, 45, 60, 60, 60}));
  // Three taps pass 45, 30 and 20, which leaves four to get down to "off" and stay there.
  for (int i = 0; i < 7; ++i) c.tap("gp_btn_minus.png", kLimit);
  EXPECT_EQ(c.stored("play_limit"), 0);
  EXPECT_TRUE(c.labelShows("Play time a day: off"));
}

TEST(Parents, StartAgainAsksFirstThenClearsTheProgressInOneTransactionAndKeepsTheRest) {
  // The progress values are all above 0, so a reset shows. vol_voice is 0 on purpose: kept, it
  // still reads 0, while a removed key would read -1.
  const std::map<std::string, std::int32_t> before = {
      {"coin", 500},    {"COINS", 20},      {"level", 3},      {"ARRVAL", 2},     {"DBCOUNT", 4},
      {"DAY", 5},       {"hairs3", 80},     {"dress41", 60},   {"remove_ads", 1}, {"vol_music", 40},
      {"vol_voice", 0}, {"play_limit", 30}, {"play_time", 700}};
  Corner c(before);
  const auto keep = [&](const std::string& key) { return c.stored(key) == before.at(key); };

  // "Are you sure?": the back key and No leave everything as it was.
  c.tap("gp_btn_again.png");
  ASSERT_TRUE(c.button("gp_confirm.png")->isVisible());
  c.t.back();
  c.t.frame();
  // The box is hidden, not taken out of the tree, so button() still finds it.
  EXPECT_FALSE(c.button("gp_confirm.png")->isVisible());
  c.t.run(1.1);
  c.tap("gp_btn_again.png");
  c.tap("gp_btn_no.png");
  for (const auto& [key, value] : before) EXPECT_TRUE(keep(key)) << key;
  EXPECT_TRUE(test::replacements(c.t).empty());

  c.tap("gp_btn_again.png");
  // Read after the question is open, so that only the commits made by Yes are counted.
  const int commits = c.store->commits;
  c.tap("gp_btn_yes.png");
  EXPECT_EQ(c.store->commits - commits, 1);
  for (const char* key : {"coin", "COINS", "level", "ARRVAL", "DBCOUNT", "DAY", "hairs3", "dress41"})
    EXPECT_EQ(c.stored(key), 0) << key;
  for (const char* key : {"remove_ads", "vol_music", "vol_voice", "play_limit", "play_time"})
    EXPECT_TRUE(keep(key)) << key;
  auto change = test::nextReplace(c.t);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->scene, "Scene_Home");
}

TEST(Parents, TheCloseButtonAndTheBackKeyGoHome) {
  for (const bool byKey : {false, true}) {
    // A new screen for each way out, since the first one already asks for Home.
    Corner c;
    if (byKey)
      c.t.back();
    else
      c.tap("gp_btn_close.png");
    auto change = test::nextReplace(c.t);
    ASSERT_TRUE(change) << byKey;
    EXPECT_EQ(change->scene, "Scene_Home");
  }
}

// The grown-ups' button on Home: a thumb-sized padlock in a corner of its own, behind the question.
class AnsweringApplication : public eng::Application {
 public:
  explicit AnsweringApplication(bool right) : right_(right) {}
  void openURL(const std::string&) override {}
  void askGrownUp(std::function<void(bool)> answered) override {
    ++asked;
    // Answers before askGrownUp returns, so the outcome is settled by the time the tap on the
    // padlock is over.
    answered(right_);
  }
  int asked = 0;

 private:
  bool right_;
};

TEST(GrownUpsButton, OnHomeItIsBigAloneInItsCornerAndOpensTheCornerOnlyForARightAnswer) {
  for (const bool right : {false, true}) {
    auto app = std::make_unique<AnsweringApplication>(right);
    // Kept for reading the count later; the engine owns the object once it is moved into the
    // backends.
    AnsweringApplication* asking = app.get();
    test::TestEngine t([&] {
      eng::Backends b;
      b.application = std::move(app);
      return b;
    }());
    t.useAssetPack();
    t.director().runWithScene(Scene_Home::createScene());
    t.run(4);
    eng::Node* lock = test::findByImage(t.director().runningScene(), "gp_btn_lock.png");
    ASSERT_NE(lock, nullptr);
    const eng::Rect box = test::canvasBox(lock);
    EXPECT_GE(std::min(box.size.width, box.size.height), 86);
    // Less than 30 from x = 0 and reaching past y = 1066: together these pin the button into one
    // corner.
    EXPECT_LT(box.origin.x, 30);
    EXPECT_GT(box.origin.y + box.size.height, 1066);
    for (const char* other : {"sh_btn_play.png", "sh_more_games.png", "sh_btn_rate.png", "sh_btn_sound.png"})
      EXPECT_FALSE(box.intersects(test::canvasBox(test::findByImage(t.director().runningScene(), other))))
          << other;
    t.tapNode(lock);
    EXPECT_EQ(asking->asked, 1);
    auto change = test::nextReplace(t);
    if (right) {
      ASSERT_TRUE(change);
      EXPECT_EQ(change->scene, "Scene_Parents");
    } else {
      EXPECT_FALSE(change);
    }
  }
}

}  // namespace
