// The day's play-time limit as a session keeps it: counted only while the game is played, it ends play
// at the next change of screen and never before, on a goodnight screen that only the grown-up's
// question leaves.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/backends/null/MemoryStore.h"
#include "engine/scene/Scene.h"
#include "host/cards/ParentalGate.h"
#include "host/demo/DemoPilot.h"
#include "host/session/GameSession.h"

namespace {

constexpr double kFrame = 1.0 / 60;
const eng::Vec2 kPlay{420, 548};
const eng::Vec2 kLock{62, 1034};
const eng::Vec2 kTenMore{320, 600};

struct Session {
  std::vector<eng::Event> events;
  eng::MemoryStore* store = nullptr;
  std::unique_ptr<GameSession> s;

  explicit Session(std::vector<std::pair<const char*, std::int32_t>> values,
                   HostOptions::Ads ads = HostOptions::Ads::Log, std::shared_ptr<Autopilot> pilot = {}) {
    eng::Backends b;
    auto memory = std::make_unique<eng::MemoryStore>();
    for (const auto& [key, value] : values) memory->setInteger(key, value);
    store = memory.get();
    b.store = std::move(memory);
    GameSession::Config c;
    c.options.headless = true;
    c.options.ads = ads;
    c.assetFolders = {FAIRYDAY_PACK};
    c.autopilot = std::move(pilot);
    s = std::make_unique<GameSession>(std::move(b), std::move(c));
    s->engine().log().addListener([this](const eng::Event& e) { events.push_back(e); });
    s->start();
  }
  bool run(double seconds) {
    for (long i = std::lround(seconds / kFrame); i > 0; --i)
      if (!s->step(kFrame)) return false;
    return true;
  }
  void tap(eng::Vec2 p) {
    s->touchDown(p);
    s->touchUp(p);
  }
  std::string top() const {
    const eng::Scene* scene = s->engine().director().runningScene();
    return scene ? scene->name() : "";
  }
  std::vector<std::string> scenesShown() const {
    std::vector<std::string> out;
    for (const auto& e : events)
      if (e.ev == "scene") out.push_back(e.str("scene"));
    return out;
  }
  std::int32_t stored(const char* key) const { return store->getInteger(key, -1); }
};

struct WaitCase {
  const char* name;
  double tapAt;       // seconds of play before the child taps Play
  const char* after;  // the screen that comes
};

class PlayLimit : public testing::TestWithParam<WaitCase> {};

// A one-minute limit: the screen in hand stays past it, and the change after it goes to bed.
TEST_P(PlayLimit, EndsAtTheNextChangeOfScreenAndNotBefore) {
  const WaitCase& c = GetParam();
  Session r({{"play_limit", 1}});
  ASSERT_TRUE(r.run(c.tapAt));
  EXPECT_EQ(r.top(), "Scene_Home");
  r.tap(kPlay);
  ASSERT_TRUE(r.run(2));
  EXPECT_EQ(r.top(), c.after);
  EXPECT_EQ(r.scenesShown(), (std::vector<std::string>{"Scene_Home", c.after}));
  EXPECT_EQ(r.s->engine().director().depth(), 1u);
  // Written every half minute of play.
  EXPECT_GT(r.stored("play_time"), c.tapAt - 31);
  EXPECT_LE(r.stored("play_time"), c.tapAt);
}

const WaitCase kWaitCases[] = {
    {"BeforeTheLimitPlayGoesOn", 50, "Scene_DailyBonus"},
    {"PastTheLimitTheScreenInHandStays", 150, "Scene_Goodnight"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PlayLimit, testing::ValuesIn(kWaitCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Time away (the window hidden) or under the grown-up's question is no play.
TEST(PlayLimitClock, CountsOnlyWhileTheGameIsShownAndNotPaused) {
  Session r({{"play_limit", 1}}, HostOptions::Ads::Sim);
  ASSERT_TRUE(r.run(10));
  r.s->setBackground(true);
  ASSERT_TRUE(r.run(120));
  r.s->setBackground(false);
  r.tap(kLock);
  ASSERT_NE(dynamic_cast<ParentalGate*>(r.s->card()), nullptr);
  ASSERT_TRUE(r.run(120));
  r.s->back();
  ASSERT_TRUE(r.run(40));
  EXPECT_NEAR(r.s->playClock().played(), 50, 2 * kFrame);
  EXPECT_FALSE(r.s->playClock().due());
  ASSERT_TRUE(r.run(10.1));
  EXPECT_TRUE(r.s->playClock().due());
}

// Taps everywhere, drags and the back key leave the goodnight screen as it is; the grown-up's question
// (left, then answered right) offers ten more minutes, which go back Home with ten minutes to play.
TEST(Goodnight, HoldsAgainstTouchesAndTheBackKeyAndOnlyTheQuestionLeavesIt) {
  Session r({{"play_limit", 20}, {"play_time", 1300}}, HostOptions::Ads::Sim);
  ASSERT_TRUE(r.run(4));
  r.tap(kPlay);
  ASSERT_TRUE(r.run(2));
  ASSERT_EQ(r.top(), "Scene_Goodnight");
  const std::size_t shown = r.scenesShown().size();
  for (double x = 10; x < 640; x += 70)
    for (double y = 10; y < 1096; y += 70)
      if (std::hypot(x - kLock.x, y - kLock.y) > 60) r.tap({x, y});
  for (int i = 0; i < 4; ++i) {
    r.s->back();
    r.s->touchDown({100, 100});
    r.s->touchMove({500, 900});
    r.s->touchUp({500, 900});
    ASSERT_TRUE(r.run(1.2));
  }
  EXPECT_EQ(r.scenesShown().size(), shown);
  EXPECT_EQ(r.top(), "Scene_Goodnight");

  r.tap(kLock);
  ASSERT_NE(dynamic_cast<ParentalGate*>(r.s->card()), nullptr);
  r.s->back();
  ASSERT_TRUE(r.run(1));
  EXPECT_EQ(r.s->card(), nullptr);
  r.tap(kTenMore);  // not offered before a right answer
  ASSERT_TRUE(r.run(2));
  EXPECT_EQ(r.top(), "Scene_Goodnight");

  r.tap(kLock);
  auto* gate = dynamic_cast<ParentalGate*>(r.s->card());
  ASSERT_NE(gate, nullptr);
  for (char digit : std::to_string(gate->rightAnswer())) r.tap(gate->digitArea(digit - '0').center());
  r.tap(gate->okArea().center());
  ASSERT_TRUE(r.run(1));
  EXPECT_EQ(r.s->card(), nullptr);
  r.tap(kTenMore);
  ASSERT_TRUE(r.run(2));
  EXPECT_EQ(r.top(), "Scene_Home");
  EXPECT_EQ(r.stored("play_time"), 600);
  EXPECT_FALSE(r.s->playClock().due());
}

// The self-playing demo stops where a child would, and says so.
TEST(Goodnight, TheDemoStopsThere) {
  auto pilot = std::make_shared<DemoPilot>();
  Session r({{"play_limit", 1}}, HostOptions::Ads::Log, pilot);
  EXPECT_FALSE(r.run(600));
  EXPECT_EQ(r.top(), "Scene_Goodnight");
  EXPECT_TRUE(pilot->succeeded());
  EXPECT_NE(pilot->summary().find("stopped at Scene_Goodnight"), std::string::npos) << pilot->summary();
}

}  // namespace
