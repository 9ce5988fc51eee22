/*
 * Runs whole game sessions without a window and checks the cards that cover the game:
 * advertisements, a rewarded video and a sum that guards web addresses. The fixture builds a
 * session on a probe scene, collects each logged event and replaces the address opener with one
 * that just notes what it was asked to open. Time passes when a test calls run, and touches are
 * sent through the session, which decides whether the card or the game gets them. Further tests
 * drive a ParentalGate by itself, and the last one draws a card and samples its pixels.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/backends/sdl/OffscreenTarget.h"
#include "engine/backends/sdl/SdlContext.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/recording/RecordingApplication.h"
#include "host/cards/AdCard.h"
#include "host/cards/CardLayout.h"
#include "host/cards/ParentalGate.h"
#include "host/cards/RewardCard.h"
#include "host/session/GameSession.h"
#include "tests/support/ProbeScene.h"

namespace {

// The sessions advance in steps of a sixtieth of a second.
constexpr double kFrame = 1.0 / 60;

struct CountingApplication : eng::Application {
  // Borrowed from the test, so the list must outlive the session that owns this opener.
  std::vector<std::string>* opened;
  explicit CountingApplication(std::vector<std::string>* o) : opened(o) {}
  void openURL(const std::string& url) override { opened->push_back(url); }
};

// An opener that knows whether the address opened, as a browser does, and is refused (a blocked pop-up).
struct RefusedApplication : eng::Application, eng::RecordingApplication::Asking {
  std::vector<std::string>* tried;
  explicit RefusedApplication(std::vector<std::string>* t) : tried(t) {}
  // A plain open shares the path below but passes an empty callback.
  void openURL(const std::string& url) override { askToOpen(url, {}); }
  void askToOpen(const std::string& url, std::function<void(bool)> done) override {
    // The attempt is noted before it is refused, so a test can count the tries.
    tried->push_back(url);
    // Calling an empty std::function would throw, and the plain open passes one.
    if (done) done(false);
  }
};

// A session on the headless stand-ins, started on the probe scene, keeping every event.
class StandInCards : public ::testing::Test {
 protected:
  // Sets up and starts the session. The scene's name matters: "Reward_Video" makes the session
  // start a video, while "Probe" has no such effect.
  void start(HostOptions::Ads ads, bool gate = false, const char* sceneName = "Probe", bool refused = false) {
    GameSession::Config c;
    c.options.headless = true;
    c.options.ads = ads;
    c.gateLinks = gate;
    // Copied into a string that the lambda below owns, since the scene is created later, from
    // inside the session.
    std::string name = sceneName;
    c.startScene = [name] {
      auto s = test::createProbeScene();
      s->setName(name);
      return s;
    };
    eng::Backends b;
    if (refused)
      b.application = std::make_unique<RefusedApplication>(&opened);
    else
      b.application = std::make_unique<CountingApplication>(&opened);
    session = std::make_unique<GameSession>(std::move(b), std::move(c));
    // The listener is added before the start, so events logged while starting are kept as well.
    session->engine().log().addListener([this](const eng::Event& e) { events.push_back(e); });
    session->start();
    // One frame runs here, so a test begins with the scene already stepped once.
    run(kFrame);
  }
  void run(double seconds) {
    // The small margin stops rounding in the repeated sum from adding a frame: 0.5 seconds is 30
    // steps, not 31. A time between two frames is rounded up to the next whole one.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) session->step(kFrame);
  }
  void tap(eng::Vec2 p) {
    session->touchDown(p);
    session->touchUp(p);
  }
  double gameTime() { return session->engine().director().gameTime(); }
  bool animating() { return session->engine().director().isAnimating(); }
  std::vector<eng::Event> named(const std::string& ev) const {
    std::vector<eng::Event> out;
    for (const auto& e : events)
      if (e.ev == ev) out.push_back(e);
    return out;
  }
  // Reads 0 when no coins have been stored yet.
  std::int32_t storedCoins() { return session->engine().storeBackend().getInteger("COINS", 0); }

  std::vector<std::string> opened;
  std::vector<eng::Event> events;
  // Declared last so that it is destroyed first: ending a session can still log events into the
  // list above.
  std::unique_ptr<GameSession> session;
};

TEST_F(StandInCards, AnAvailableAdCoversTheGameStopsItAndClosesAtOnce) {
  start(HostOptions::Ads::Sim);
  eng::AdPlugin& ads = session->engine().ads();
  ads.cache("home");
  // Half a second is too short for the advertisement to become ready.
  run(0.5);
  ads.show("home");  // not ready yet: nothing covers the game
  EXPECT_EQ(session->card(), nullptr);
  ads.cache("home");
  // By now 1.1 seconds have passed since the first request and 0.6 since the second.
  run(0.6);
  ASSERT_TRUE(ads.isAvailable("home"));
  ads.show("home");
  // The cast gives null both for no card and for a card of another type, so one check covers both.
  ASSERT_NE(dynamic_cast<AdCard*>(session->card()), nullptr);
  EXPECT_FALSE(animating());
  double frozen = gameTime();
  run(2);
  // Exact equality is meant, because not a single frame may advance the clock.
  EXPECT_DOUBLE_EQ(gameTime(), frozen) << "the frame loop is stopped under the card";
  // Touches go to the card, not the game.
  tap({320, 548});
  EXPECT_TRUE(named("probe").empty());
  EXPECT_NE(session->card(), nullptr);
  tap(cardLayout::kCloseCentre);
  // The card is gone straight after the tap, with no further step of the session.
  EXPECT_EQ(session->card(), nullptr);
  EXPECT_TRUE(animating());
  run(0.5);
  EXPECT_GT(gameTime(), frozen);
  tap({320, 548});
  // One tap gives a began and an ended. Exactly two also means that none of the touches made under
  // the card reached the game late.
  EXPECT_EQ(named("probe").size(), 2u);
}

TEST_F(StandInCards, TheBottomButtonAndTheBackKeyCloseAnAdToo) {
  start(HostOptions::Ads::Sim);
  for (int way = 0; way < 2; ++way) {
    // Shown directly, without the advertisement slots, so there is no waiting for one to become
    // ready.
    session->showCard(std::make_unique<AdCard>("gameover"));
    if (way == 0)
      tap(cardLayout::kWideButton.center());
    else
      session->back();
    EXPECT_EQ(session->card(), nullptr) << way;
    EXPECT_TRUE(animating());
  }
  EXPECT_TRUE(named("probe").empty()) << "the back key went to the card";
}

TEST_F(StandInCards, LogModeOnlyRecordsTheShow) {
  start(HostOptions::Ads::Log);
  auto& ads = session->engine().ads();
  ads.cache("gameover");
  run(1.1);
  ads.show("gameover");
  EXPECT_EQ(session->card(), nullptr);
  EXPECT_TRUE(animating());
  auto shows = named("ad");
  ASSERT_FALSE(shows.empty());
  // Looks at the latest advertisement event, since requests may have been logged before it.
  EXPECT_EQ(shows.back().str("op"), "show");
  EXPECT_FALSE(ads.isAvailable("gameover")) << "showing used the slot up";
}

TEST_F(StandInCards, AWatchedStandInVideoCreditsFiftyCoins) {
  start(HostOptions::Ads::Sim, false, "Reward_Video");
  // Set while the video is already running, so the final 57 shows that the reward is added to the
  // balance at payment time.
  session->engine().storeBackend().setInteger("COINS", 7);
  auto* card = dynamic_cast<RewardCard*>(session->card());
  ASSERT_NE(card, nullptr) << "the video starts when Reward_Video appears";
  EXPECT_FALSE(animating());
  // Stops half a second before the end to show that nothing is paid early; the 0.6 seconds run
  // below then cross the end.
  run(RewardCard::kSeconds - 0.5);
  EXPECT_EQ(storedCoins(), 7);
  EXPECT_NE(session->card(), nullptr);
  run(0.6);
  EXPECT_EQ(session->card(), nullptr);
  EXPECT_EQ(storedCoins(), 57);
  auto rewards = named("reward");
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0].num("coins"), 50);
  EXPECT_TRUE(animating());
}

TEST_F(StandInCards, AVideoClosedEarlyPaysNothing) {
  start(HostOptions::Ads::Sim, false, "Reward_Video");
  run(2);
  ASSERT_NE(session->card(), nullptr);
  tap(cardLayout::kCloseCentre);
  EXPECT_EQ(session->card(), nullptr);
  // Waits a full video length after closing, so a payment that was merely delayed would be caught.
  run(RewardCard::kSeconds);
  EXPECT_EQ(storedCoins(), 0);
  auto rewards = named("reward");
  ASSERT_EQ(rewards.size(), 1u);
  // An early close is still recorded once, with 0 coins.
  EXPECT_EQ(rewards[0].num("coins"), 0);
}

TEST_F(StandInCards, LogModeCreditsTheVideoAtOnce) {
  start(HostOptions::Ads::Log, false, "Reward_Video");
  // Here the single frame run by the start is enough for the payment, with no card shown.
  EXPECT_EQ(session->card(), nullptr);
  EXPECT_EQ(storedCoins(), 50);
  ASSERT_EQ(named("reward").size(), 1u);
  EXPECT_EQ(named("reward")[0].num("coins"), 50);
}

// Types a number on the gate's pad and presses OK, through the session or on the card itself.
template <class Touched>
void answer(Touched& touched, const ParentalGate& gate, int number) {
  // `touched` is whatever receives the touches, while `gate` is asked just for the positions of
  // its keys.
  auto tapAt = [&](eng::Vec2 p) {
    touched.touchDown(p);
    touched.touchUp(p);
  };
  // Digits are pressed from left to right as written; subtracting '0' turns the character into the
  // key's index.
  for (char digit : std::to_string(number)) tapAt(gate.digitArea(digit - '0').center());
  tapAt(gate.okArea().center());
}

TEST_F(StandInCards, TheGrownUpsQuestionGuardsEveryAddress) {
  start(HostOptions::Ads::Sim, true);
  eng::Application& app = session->engine().application();
  struct Way {
    const char* name;
    bool opens;
  };
  for (Way way :
       {Way{"right", true}, Way{"wrong, then cancel", false}, Way{"cancel", false}, Way{"back", false}}) {
    SCOPED_TRACE(way.name);
    opened.clear();
    // Events pile up over the four rounds, so each round compares with the count at its start.
    std::size_t urlsBefore = named("url").size();
    app.openURL("https://example.org/page");
    // The session owns the card, so this pointer may be used just until the card closes.
    auto* gate = dynamic_cast<ParentalGate*>(session->card());
    ASSERT_NE(gate, nullptr);
    EXPECT_FALSE(animating());
    EXPECT_TRUE(opened.empty()) << "nothing opens before the answer";
    EXPECT_EQ(named("url").size(), urlsBefore) << "the request is recorded with its answer";
    std::string w = way.name;
    if (w == "right") {
      // The right answer closes the gate after a pause, not at once, and the address is opened
      // when that pause is over.
      answer(*session, *gate, gate->rightAnswer());
      EXPECT_EQ(gate->feedback(), ParentalGate::Feedback::Right);
      EXPECT_EQ(session->card(), gate) << "\"Right!\" shows for a moment";
      EXPECT_TRUE(opened.empty());
      run(ParentalGate::kRightPause);
    }
    if (w == "wrong, then cancel") {
      // The largest right answer is 29 * 9 = 261, so adding 1 still fits the three digits the pad
      // accepts.
      answer(*session, *gate, gate->rightAnswer() + 1);
      EXPECT_EQ(gate->feedback(), ParentalGate::Feedback::Wrong);
      // The entry is emptied, so the next try does not start with the old digits.
      EXPECT_EQ(gate->entry(), "");
      EXPECT_EQ(session->card(), gate) << "a wrong answer asks again";
      run(1);
      EXPECT_TRUE(opened.empty());
      tap(gate->cancelArea().center());
    }
    if (w == "cancel") tap(gate->cancelArea().center());
    if (w == "back") session->back();
    EXPECT_EQ(session->card(), nullptr);
    EXPECT_TRUE(animating());
    EXPECT_EQ(opened.size(), way.opens ? 1u : 0u);
    auto urls = named("url");
    // Each way out leaves exactly one record, and its flag says whether the address opened.
    ASSERT_EQ(urls.size(), urlsBefore + 1);
    EXPECT_EQ(urls.back().str("url"), "https://example.org/page");
    EXPECT_EQ(urls.back().flag("opened"), way.opens);
  }
}

TEST_F(StandInCards, ARightAnswerWhoseAddressTheOpenerCouldNotOpenIsRecordedAsNotOpened) {
  start(HostOptions::Ads::Sim, true, "Probe", true);
  session->engine().application().openURL("https://example.org/page");
  auto* gate = dynamic_cast<ParentalGate*>(session->card());
  ASSERT_NE(gate, nullptr);
  answer(*session, *gate, gate->rightAnswer());
  // The opener is asked after the pause, so its refusal is known just then.
  run(ParentalGate::kRightPause);
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/page"}) << "it was tried once";
  auto urls = named("url");
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_FALSE(urls[0].flag("opened"));
}

TEST_F(StandInCards, AQuestionLeftUpWhenTheRunEndsIsRecordedAsNotOpened) {
  start(HostOptions::Ads::Sim, true);
  session->engine().application().openURL("https://example.org/page");
  ASSERT_NE(session->card(), nullptr);
  // Ending the session with the question still open counts as a no, and the record reaches the
  // fixture's list, which outlives the session.
  session.reset();
  auto urls = named("url");
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_FALSE(urls[0].flag("opened"));
  EXPECT_TRUE(opened.empty());
}

TEST_F(StandInCards, WithoutTheGateAddressesAreOnlyPassedOn) {
  start(HostOptions::Ads::Log, false);
  session->engine().application().openURL("https://example.org/page");
  EXPECT_EQ(session->card(), nullptr);
  EXPECT_EQ(opened.size(), 1u);
  ASSERT_EQ(named("url").size(), 1u);
  // This opener cannot report how it went, so an address passed on to it is recorded as opened.
  EXPECT_TRUE(named("url")[0].flag("opened"));
}

TEST(ParentalGate, AsksATwoDigitNumberTimesAOneDigitNumberOnFingerSizedKeys) {
  // Many seeds are tried because the terms are drawn from the seed. Their ranges give products
  // from 36 to 261, which fit the pad's three digits.
  for (std::uint32_t seed = 0; seed < 200; ++seed) {
    ParentalGate gate({}, seed);
    EXPECT_GE(gate.firstTerm(), 12);
    EXPECT_LE(gate.firstTerm(), 29);
    EXPECT_GE(gate.secondTerm(), 3);
    EXPECT_LE(gate.secondTerm(), 9);
    EXPECT_EQ(gate.rightAnswer(), gate.firstTerm() * gate.secondTerm());
    EXPECT_NE(gate.question().find(std::to_string(gate.firstTerm())), std::string::npos);
  }
  ParentalGate gate({}, 1);
  // Together with the ten digits this makes thirteen keys, and the loop below compares each pair
  // once.
  std::vector<eng::Rect> keys{gate.deleteArea(), gate.okArea(), gate.cancelArea()};
  for (int d = 0; d < 10; ++d) keys.push_back(gate.digitArea(d));
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Sizes are in canvas units, on a canvas 640 wide.
    EXPECT_GE(keys[i].size.width, 80) << i;
    EXPECT_GE(keys[i].size.height, 70) << i;
    for (std::size_t j = i + 1; j < keys.size(); ++j)
      EXPECT_FALSE(keys[i].intersects(keys[j])) << i << " and " << j << " overlap";
  }
}

TEST(ParentalGate, ThePadTypesDeletesAndChecks) {
  std::vector<bool> answers;
  // The callback notes each final answer; the list is declared first so that it outlives the gate.
  ParentalGate gate([&](bool passed) { answers.push_back(passed); }, 3);
  auto press = [&](eng::Rect key) {
    gate.touchDown(key.center());
    gate.touchUp(key.center());
  };
  press(gate.okArea());
  EXPECT_EQ(gate.feedback(), ParentalGate::Feedback::None) << "OK without an answer does nothing";
  press(gate.digitArea(0));
  EXPECT_EQ(gate.entry(), "") << "no leading zero";
  // Four digits are pressed and the fourth is ignored.
  for (int d : {1, 2, 3, 4}) press(gate.digitArea(d));
  EXPECT_EQ(gate.entry(), "123") << "at most three digits";
  press(gate.deleteArea());
  EXPECT_EQ(gate.entry(), "12");
  while (!gate.entry().empty()) press(gate.deleteArea());
  // The gate is both the thing touched and the source of the key positions, as there is no session
  // here.
  answer(gate, gate, gate.rightAnswer() + 1);
  EXPECT_EQ(gate.feedback(), ParentalGate::Feedback::Wrong);
  press(gate.digitArea(5));
  EXPECT_EQ(gate.feedback(), ParentalGate::Feedback::None) << "typing again clears the message";
  press(gate.deleteArea());
  // A wrong answer is not final: the callback stays silent and the gate stays open for another
  // try.
  EXPECT_TRUE(answers.empty());
  EXPECT_FALSE(gate.isClosed());
}

TEST_F(StandInCards, ATouchThatBeganInTheGameEndsInTheGameWhenACardOpens) {
  start(HostOptions::Ads::Sim);
  session->touchDown({100, 100});
  session->showCard(std::make_unique<AdCard>("home"));
  // This release belongs to the touch that began before the card opened, so it goes to the game
  // and not to the card.
  session->touchUp({100, 100});
  tap(cardLayout::kCloseCentre);
  EXPECT_EQ(session->card(), nullptr);
  // The game's touch was released, so the next one starts afresh.
  tap({200, 200});
  auto probes = named("probe");
  ASSERT_EQ(probes.size(), 3u);  // began; the release while the game was stopped is not heard; began, ended
  // Index 1 is the start of the second tap, as its x of 200 confirms; index 0 is the touch made
  // before the card.
  EXPECT_EQ(probes[1].str("what"), "began");
  EXPECT_EQ(probes[1].num("x"), 200);
}

TEST(CardDrawing, TheStandInCardIsMarkedAndHasItsCloseButtonWhereItIsHit) {
  // The context and target are declared before the session, so they are still alive when the
  // session destroys the renderer it owns.
  eng::SdlContext sdl(eng::SdlContext::Mode::Offscreen);
  eng::OffscreenTarget target(540, 925);
  eng::Backends b;
  auto renderer = std::make_unique<eng::SdlRenderer>(target.renderer());
  // Ownership moves to the session in the next line, so a plain pointer is kept for the draw call;
  // it is valid while the session lives.
  eng::SdlRenderer* draw = renderer.get();
  b.renderer = std::move(renderer);
  GameSession::Config c;
  c.options.headless = true;
  c.startScene = test::createProbeScene;
  GameSession session(std::move(b), std::move(c));
  session.start();
  session.step(kFrame);
  session.showCard(std::make_unique<AdCard>("home"));
  session.draw(*draw);
  // The pixels are read straight from the surface, so queued draw calls have to be carried out
  // first.
  SDL_RenderFlush(target.renderer());
  // Converts a canvas point to a surface pixel with y flipped: (80, 300) becomes column 67 and row
  // 671.
  auto pixel = [&](eng::Vec2 canvas) {
    int x = int(canvas.x * 540 / 640), y = int(925 - canvas.y * 925 / 1096);
    Uint32 px = static_cast<Uint32*>(target.surface()->pixels)[y * (target.surface()->pitch / 4) + x];
    Uint8 r, g, bl;
    SDL_GetRGB(px, target.surface()->format, &r, &g, &bl);
    return std::array<int, 3>{r, g, bl};
  };
  // Sampled 30 units to the right of the centre that the tests tap, so the button must be drawn
  // where it reacts.
  auto close = pixel(cardLayout::kCloseCentre + eng::Vec2{30, 0});
  EXPECT_EQ(close[0], cardLayout::kButton.r);
  EXPECT_EQ(close[1], cardLayout::kButton.g);
  auto band = pixel({100, cardLayout::kTitleY + 30});
  EXPECT_EQ(band[0], cardLayout::kBand.r);
  EXPECT_EQ(band[2], cardLayout::kBand.b);
  auto panel = pixel({80, 300});
  EXPECT_EQ(panel[0], cardLayout::kPanelColour.r);
}

}  // namespace
