/*
 * Runs the game frame by frame on a clock that step(dt) moves: it delivers due script steps and
 * autopilot input, advances the open card and the play clock, runs the director and then adds dt.
 * Cards (an ad, the grown-up's question, a reward) wait in a queue above the game; while there is
 * one, the game's animation is stopped and new touches and the back key go to the card. A run is
 * start, then step until it returns false, then finish for the exit status.
 */
#include "host/session/GameSession.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/backends/null/NoApplication.h"
#include "engine/scene/Scene.h"
#include "engine/services/AdPlugin.h"
#include "engine/services/Renderer.h"
#include "host/cards/AdCard.h"
#include "host/cards/CardPainter.h"
#include "host/cards/ParentalGate.h"
#include "host/cards/RewardCard.h"
#include "host/cards/StandInAds.h"
#include "host/script/NodeTree.h"
#include "host/session/CoinCredit.h"
#include "host/session/GatedApplication.h"
#include "host/session/ProgressStore.h"
#include "shell/AppDelegate.h"
#include "shell/SceneRegistry.h"

namespace {

constexpr double kUntilSlack = 1e-7;
const char* const kRewardScene = "Reward_Video";
// Where play stops for the day, and the screens that are no play.
const char* const kGoodnightScene = "Scene_Goodnight";
const char* const kNoPlayScenes[] = {kGoodnightScene, "Scene_Parents"};
constexpr double kGoodnightFade = 1.0;
// The cards' lettering: a font of the pack, else a common system font, else none.
const char* const kCardFonts[] = {"f_HoboStd.otf", "f_MarkerFelt.ttf"};
const char* const kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Services the host did not give are filled in. The session is still being constructed here, so
// the callbacks only keep a reference to it and must not run before the constructor is through.
// The application is wrapped last, when it can no longer be null.
eng::Backends withStandIns(eng::Backends b, const GameSession::Config& config, GameSession& session) {
  bool sim = config.options.adsMode() == HostOptions::Ads::Sim;
  if (!b.ads) {
    auto ads = std::make_unique<StandInAds>();
    if (sim)
      ads->setShowHandler(
          [&session](const std::string& slot) { session.showCard(std::make_unique<AdCard>(slot)); });
    b.ads = std::move(ads);
  }
  if (!b.application) b.application = std::make_unique<eng::NoApplication>();
  b.application = std::make_unique<GatedApplication>(
      [&session](const std::string& rightWords, std::function<void(bool)> answered) {
        session.askGrownUp(std::move(answered), rightWords);
      },
      std::move(b.application), config.gateLinks);
  return b;
}

}  // namespace

GameSession::GameSession(eng::Backends backends, Config config)
    : config_(std::move(config)),
      engine_(std::make_unique<eng::Engine>(withStandIns(std::move(backends), config_, *this))),
      player_(config_.script) {
  engine_->install();
  // Long runs keep no history: the trace writer sees each event as it happens.
  engine_->log().setKeepHistory(false);
  engine_->log().addListener([this](const eng::Event& e) {
    if (e.ev != "scene" || e.str("scene") != kRewardScene) return;
    std::string op = e.str("op");
    // Answered after the frame, outside the director's own work.
    if (op == "push" || op == "run" || op == "replace") pendingReward_ = true;
  });
  for (const auto& folder : config_.assetFolders) engine_->assetPath().addFolder(folder);
  engine_->seedRandom(config_.options.seed.value_or(1));
  engine_->director().view().setFrameSize(
      {double(config_.options.windowWidth), double(config_.options.windowHeight)});
  playClock_ = std::make_unique<PlayClock>(*engine_);
  for (const char* font : kCardFonts)
    if (cardFont_.empty()) cardFont_ = engine_->assetPath().resolve(font);
  std::error_code ec;
  if (cardFont_.empty() && std::filesystem::exists(kSystemFont, ec)) cardFont_ = kSystemFont;
}

GameSession::~GameSession() {
  // Cards may call back into the session; none is left to do so while the engine goes.
  cards_.clear();
}

void GameSession::start() {
  AppDelegate app;
  AppDelegate::SceneMaker first;
  // A scene maker in the config wins over a scene name in the options; with neither, `first` stays
  // empty and the choice is left to AppDelegate.
  if (config_.startScene)
    first = config_.startScene;
  else if (!config_.options.startScene.empty())
    first = [name = config_.options.startScene] { return createSceneByName(name); };
  app.applicationDidFinishLaunching(first);
}

// Returns false once the run is over. The check of `until` comes after the input, so with `until`
// at 10 the steps due at 10 itself are still delivered, though no further frame is run.
bool GameSession::step(double dt) {
  if (stopped_) return false;
  eng::Director& director = engine_->director();
  // Steps wait for the first scene, which starts in the first frame: steps at 0 reach it there.
  bool waiting = !director.runningScene() && director.hasPendingRequests();
  if (!waiting) player_.deliverDue(clock_, *this);
  if (config_.autopilot && !waiting) config_.autopilot->beforeFrame(*this);
  if (config_.autopilot && config_.autopilot->finished()) return false;
  if (stopped_ || director.hasEnded()) return false;
  if (config_.options.until && clock_ >= *config_.options.until - kUntilSlack) return false;
  if (config_.endWithScript && !config_.options.until && player_.finished()) return false;
  if (HostCard* c = card()) c->advance(dt);
  dropClosedCards();
  commitHeldWrites(engine_->storeBackend());
  countPlay(dt);
  director.mainLoop(dt);
  // clock_ has not moved yet, so the steps due at this frame's time go to the scene that has just
  // started.
  if (waiting && director.runningScene()) player_.deliverDue(clock_, *this);
  clock_ += dt;
  if (pendingReward_) startReward();
  return !director.hasEnded();
}

void GameSession::countPlay(double dt) {
  eng::Director& director = engine_->director();
  const eng::Scene* running = director.runningScene();
  // Time under a card or in the background does not count, because syncAnimation has stopped the
  // director then. Time on the parents' screen does not count either, but once the day is used up,
  // leaving that screen leads to bed too.
  if (!running || !director.isAnimating()) return;
  if (std::none_of(std::begin(kNoPlayScenes), std::end(kNoPlayScenes),
                   [&](const char* name) { return running->name() == name; }))
    playClock_->advance(dt);
  // Once the day's time is up, the next change of screen (never the first one) goes to bed instead.
  if (playClock_->due() && running->name() != kGoodnightScene)
    director.redirectRequests([] { return createSceneByName(kGoodnightScene); },
                              eng::Transition::fade(kGoodnightFade));
}

void GameSession::draw(eng::Renderer& renderer) {
  engine_->director().drawFrame(renderer);
  if (HostCard* c = card()) {
    CardPainter paint(renderer, cardFont_);
    c->draw(paint);
  }
}

void GameSession::touchDown(eng::Vec2 p) {
  // One touch at a time: a second finger is ignored until the first is lifted or its card closes.
  if (touchOwner_ != TouchOwner::None) return;
  if (HostCard* c = card()) {
    touchOwner_ = TouchOwner::Card;
    c->touchDown(p);
  } else {
    touchOwner_ = TouchOwner::Game;
    engine_->input().touchBegan(p);
  }
}

void GameSession::touchMove(eng::Vec2 p) {
  if (touchOwner_ == TouchOwner::Game) engine_->input().touchMoved(p);
}

void GameSession::touchUp(eng::Vec2 p) {
  // A touch ends where it began: a card that opened meanwhile does not take over the game's touch.
  TouchOwner owner = touchOwner_;
  touchOwner_ = TouchOwner::None;
  if (owner == TouchOwner::Game) {
    engine_->input().touchEnded(p);
  } else if (owner == TouchOwner::Card) {
    if (HostCard* c = card()) c->touchUp(p);
    dropClosedCards();
  }
}

void GameSession::back() {
  if (HostCard* c = card()) {
    c->back();
    dropClosedCards();
    return;
  }
  engine_->input().keyReleased(eng::KeyCode::Back);
}

void GameSession::setBackground(bool background) {
  background_ = background;
  if (background) playClock_->save();
  syncAnimation();
}

void GameSession::syncAnimation() {
  eng::Director& director = engine_->director();
  // The background and a card each hold the game still, so both must be gone before it runs:
  // coming back to the foreground with a question open leaves it stopped.
  if (background_ || !cards_.empty())
    director.stopAnimation();
  else
    director.startAnimation();
}

void GameSession::showCard(std::unique_ptr<HostCard> card) {
  cards_.push_back(std::move(card));
  syncAnimation();
}

void GameSession::dropClosedCards() {
  bool dropped = false;
  // Stops at the first card still open; a closed one behind it waits its turn. Clearing the owner
  // matters because touchDown ignores new touches while one is owned, and it keeps a late lift
  // from reaching the next card.
  while (!cards_.empty() && cards_.front()->isClosed()) {
    cards_.pop_front();
    dropped = true;
    if (touchOwner_ == TouchOwner::Card) touchOwner_ = TouchOwner::None;
  }
  if (dropped) syncAnimation();
}

void GameSession::askGrownUp(std::function<void(bool passed)> answered, const std::string& rightWords) {
  if (config_.options.adsMode() == HostOptions::Ads::Log) {
    answered(true);
    return;
  }
  // gates_ goes up with each question, so each gets a seed of its own, while a run with the same
  // seed repeats them. The result wraps at 32 bits: with seed 2 the product 5308871522 becomes
  // 1013904226, and the count is added to that.
  std::uint32_t seed = config_.options.seed.value_or(1) * 2654435761u + ++gates_;
  showCard(std::make_unique<ParentalGate>(std::move(answered), seed, rightWords));
}

void GameSession::startReward() {
  // Cleared first, so that several reward scene events in one frame lead to one reward and the
  // next frame does not start it again.
  pendingReward_ = false;
  if (config_.options.adsMode() == HostOptions::Ads::Log) {
    finishReward(true);
    return;
  }
  showCard(std::make_unique<RewardCard>([this](bool watched) { finishReward(watched); }));
}

void GameSession::finishReward(bool watched) {
  if (!watched) {
    engine_->log().emit("reward", {{"coins", 0.0}});
    return;
  }
  // The reward is recorded once the coins are in the store.
  creditCoins(
      engine_->storeBackend(), kRewardKey, kRewardCoins,
      [this] {
        engine_->log().emit("reward", {{"coins", double(kRewardCoins)}});
      },
      [this](const std::string& reason) { fail("could not credit the video's coins: " + reason); });
}

void GameSession::shot(const std::string& path) {
  if (!capture_) {
    fail("cannot write " + path + ": this host draws no frames");
    return;
  }
  std::string error;
  if (!capture_(path, error)) fail("cannot write " + path + ": " + error);
}

void GameSession::store(const std::string& key, std::int32_t value) {
  engine_->storeBackend().setInteger(key, value);
}

void GameSession::tree() { engine_->log().emit("tree", treeFields(engine_->director().runningScene())); }

void GameSession::fail(const std::string& message) {
  // Does not stop the run: the failure is remembered and makes finish() return 1 unless a signal
  // came.
  failed_ = true;
  std::fprintf(stderr, "fairyday: %s\n", message.c_str());
  engine_->log().emit("error", {{"message", message}});
}

void GameSession::interrupt(int signal) {
  stopped_ = true;
  if (!signal_) signal_ = signal;
}

int GameSession::finish() {
  // A question still up is answered "not opened" before the run's last line.
  cards_.clear();
  // The order counts: the play clock saves before held writes are committed, a commit that fails
  // still changes the status, and the exit event comes last. A signal outranks a failure: signal 2
  // gives 130 even when something failed.
  playClock_->save();
  if (!commitHeldWritesBeforeExit(engine_->storeBackend())) failed_ = true;
  int status = signal_ ? 128 + signal_ : failed_ ? 1 : 0;
  engine_->log().emit("exit", {{"status", double(status)}});
  return status;
}
