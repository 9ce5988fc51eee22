/*
 * Plays launch after launch of the game without a window, on made-up input, until the asked number
 * of events is sent or something breaks. Each launch gets a plan, a store preset and a new
 * session, while the store, the invariants, the input and the event count carry over. In a launch
 * the loop makes up an event, delivers its steps as they fall due, steps the game a frame at a
 * time and checks the invariants, with deeper checks and a drawing at the event's end. The result
 * is 0 when all held, 1 when something broke and 128 plus the signal number when stopped.
 */
#include "host/monkey/MonkeyRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>

#include "defs/Levels.h"
#include "engine/Engine.h"
#include "engine/backends/null/MemoryStore.h"
#include "engine/scene/Scene.h"
#include "host/StopSignals.h"
#include "host/cards/AdCard.h"
#include "host/cards/ParentalGate.h"
#include "host/cards/RewardCard.h"
#include "host/monkey/CheckingRenderer.h"
#include "host/monkey/ForwardingStore.h"
#include "host/monkey/Invariants.h"
#include "host/monkey/MonkeyInput.h"
#include "host/monkey/MonkeyRandom.h"
#include "host/session/DeliverInput.h"
#include "host/session/GameSession.h"
#include "host/session/ProgressStore.h"
#include "shell/SceneRegistry.h"
#include "store/StoreKeys.h"

#if defined(__SANITIZE_ADDRESS__)
#define FAIRYDAY_MONKEY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Asked in an #if of its own, because a preprocessor without __has_feature can't parse the call,
// even behind a defined() on the same line.
#define FAIRYDAY_MONKEY_SANITIZED 1
#endif
#endif
#ifdef FAIRYDAY_MONKEY_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

constexpr double kFrame = 1.0 / 60;
// Slack for rounding when times are compared: without it a step due exactly on a frame could come
// out a hair late and slip to the next one.
constexpr double kDue = 1e-9;

// What a sanitizer report names: the event the run was in when it stopped.
char gCurrentEvent[256] = "before the first event";

// Writes into a fixed buffer, cutting off what goes past 255 characters, so that a report made
// while the process is dying has its text ready.
void noteEvent(long long number, const std::string& what, const std::string& screen) {
  std::snprintf(gCurrentEvent, sizeof gCurrentEvent, "event %lld (%s on %s)", number, what.c_str(),
                screen.c_str());
}

#ifdef FAIRYDAY_MONKEY_SANITIZED
void onSanitizerReport() {
  std::fprintf(stderr, "fairyday: monkey: stopped by the sanitizer at %s\n", gCurrentEvent);
}
#endif

std::string screenOf(GameSession& session) {
  eng::Scene* s = session.engine().director().runningScene();
  return s ? s->name() : std::string("no screen");
}

// What the child faces: a card over the game, else the running scene.
std::string facing(GameSession& session) {
  // The card may be null; the casts then give null too, and the running scene is named.
  HostCard* card = session.card();
  if (dynamic_cast<AdCard*>(card)) return "the stand-in ad";
  if (dynamic_cast<RewardCard*>(card)) return "the stand-in video";
  if (dynamic_cast<ParentalGate*>(card)) return "the grown-up's question";
  if (card) return "a stand-in card";
  return screenOf(session);
}

// Stores a launch may start from, set over what earlier launches left.
struct Preset {
  std::string name;
  std::vector<std::pair<std::string, std::int32_t>> values;
};

std::vector<std::pair<std::string, std::int32_t>> everythingBought() {
  std::vector<std::pair<std::string, std::int32_t>> all;
  for (const char* prefix : kItemKeyPrefixes)
    for (int slot = 1; slot <= kItemKeySlots; ++slot) all.emplace_back(prefix + std::to_string(slot), 1);
  // These keys end in a 1 after the slot number, so slot 3 gives the prefix followed by 31.
  for (int slot = 1; slot <= kItemKeySlots; ++slot)
    all.emplace_back(kDressKeyPrefix + std::to_string(slot) + "1", 1);
  return all;
}

// The order of the first two rows matters: planLaunch takes row 0 for the first launch and row 1
// as the poor one, so new presets belong after them.
const std::vector<Preset>& presets() {
  // Some rows sit at the edge on purpose: 2147483600 coins with 60 pending would make 2147483660,
  // which is 13 more than a 32-bit integer holds.
  static const std::vector<Preset> table = [] {
    std::vector<Preset> out = {
        {"as left", {}},
        {"poor", {{kKeyCoin, 0}, {kKeyPendingCoins, 0}}},
        {"rich", {{kKeyCoin, 5000}}},
        {"everything bought", everythingBought()},
        {"no ads", {{kKeyRemoveAds, 1}}},
        {"coins near the top", {{kKeyCoin, 2147483600}, {kKeyPendingCoins, 60}}},
        {"bonus due", {{kKeyBonusesClaimed, 0}, {kKeyBonusCounter, 0}}},
        {"bonus taken", {{kKeyBonusesClaimed, 1}, {kKeyBonusCounter, 0}, {kKeyBonusDay, 1}}},
    };
    for (int level = 0; level < kLevelCount; ++level)
      out.push_back({"level " + std::to_string(level), {{kKeyLevel, level}}});
    out.push_back({"no such level", {{kKeyLevel, kLevelCount + 4}}});
    // A limit of 10 stands for 600 s of play time, so 900 is already past it and 540 leaves one
    // minute.
    out.push_back({"past the day's play-time limit", {{kKeyPlayLimit, 10}, {kKeyPlayTime, 900}}});
    out.push_back({"a minute to the day's limit", {{kKeyPlayLimit, 10}, {kKeyPlayTime, 540}}});
    out.push_back({"quiet", {{kKeyVolMusic, 30}, {kKeyVolEffects, 0}, {kKeyVolVoice, 0}}});
    return out;
  }();
  return table;
}

// How a launch begins: its store, its first screen and whether ads show their stand-in cards.
struct LaunchPlan {
  // Points into the static table of presets, so it stays valid and can be compared with a row's
  // address.
  const Preset* preset = nullptr;
  std::string start;  // "" for the game's own start-up, on Home
  bool cards = false;
  long long events = 0;  // the child puts the game away after these, unless it ends first
};

// Short of coins, the child meets the coin store and its video: a third of the launches are poor.
constexpr double kPoorShare = 0.33;
// Half of the poor launches start in the level whose dress-up sells items.
constexpr double kPoorInTheShop = 0.5;
// Stays empty if no level sells, which makes such a launch use the game's own start-up.
const char* const kShopLevel = [] {
  for (const LevelConfig& l : kLevels)
    if (l.sells) return l.className;
  return "";
}();
constexpr double kElsewhereShare = 0.4;  // launches that start on another screen than Home
constexpr double kCardsShare = 0.5;      // launches whose ads show stand-in cards
// Together these give a launch 500 to 12499 events.
constexpr int kFewestEvents = 500;
constexpr int kMoreEvents = 12000;

// The first launch is plain: the store as it was left apart from the play-time limit, the game's
// own start-up and no cards. Later ones are poor a little more often than kPoorShare says, since
// the free pick can land on that row too. Of the poor ones half start in the shop level, and 0.5 *
// 0.4, a fifth, on a scene picked at random.
LaunchPlan planLaunch(MonkeyRandom& random, int launch) {
  LaunchPlan plan;
  const auto& table = presets();
  if (launch == 1)
    plan.preset = &table[0];
  else if (random.chance(kPoorShare))
    plan.preset = &table[1];
  else
    plan.preset = &table[static_cast<std::size_t>(random.below(static_cast<int>(table.size())))];
  const auto& scenes = sceneNames();
  if (plan.preset == &table[1] && random.chance(kPoorInTheShop))
    plan.start = kShopLevel;
  else if (launch > 1 && random.chance(kElsewhereShare))
    plan.start = scenes[static_cast<std::size_t>(random.below(static_cast<int>(scenes.size())))];
  plan.cards = launch > 1 && random.chance(kCardsShare);
  plan.events = kFewestEvents + random.below(kMoreEvents);
  return plan;
}

}  // namespace

int runMonkey(const HostOptions& options, const std::vector<std::string>& assetFolders,
              HostServices& services) {
#ifdef FAIRYDAY_MONKEY_SANITIZED
  __sanitizer_set_death_callback(onSanitizerReport);
#endif
  const auto wallStart = std::chrono::steady_clock::now();
  const std::uint32_t seed = options.seed.value_or(1);
  const long long total = options.monkeyEvents;
  eng::MemoryStore memory;
  eng::KeyValueStore& store = services.store ? *services.store : memory;
  Invariants invariants([&store] { return storedValues(store); });
  MonkeyInput input(seed);
  // A generator apart from the input's, so the launch plans for a seed don't depend on how many
  // numbers the events use up.
  MonkeyRandom launches(seed ^ 0x6c61756e636865ULL);
  StopSignals signals;
  long long sent = 0;
  int launch = 0;
  double gameTime = 0;
  auto broke = [&](const std::string& what) {
    std::fprintf(stderr, "fairyday: monkey: %s: invariant broken: %s\n", gCurrentEvent, what.c_str());
    return 1;
  };

  while (sent < total) {
    ++launch;
    const LaunchPlan plan = planLaunch(launches, launch);
    // A play-time limit holds in the launches of its presets and where the child sets one in the
    // corner; the other launches play on.
    store.setInteger(kKeyPlayLimit, 0);
    // Written after the limit is cleared, so a preset with its own limit keeps it.
    for (const auto& [key, value] : plan.preset->values) store.setInteger(key, value);
    // Has to follow the preset's writes; otherwise the coins set here would look like a change the
    // game made without recording it.
    invariants.restart();
    eng::Backends backends;
    auto renderer = std::make_unique<CheckingRenderer>();
    // Taken before ownership moves into the backends, and used only while this launch's session is
    // alive.
    CheckingRenderer* checker = renderer.get();
    backends.renderer = std::move(renderer);
    // Each session gets a forwarder of its own, while the store behind it outlives them and
    // carries progress into the next launch.
    backends.store = std::make_unique<ForwardingStore>(store);
    GameSession::Config config;
    config.options = options;
    config.options.headless = true;
    config.options.ads = plan.cards ? HostOptions::Ads::Sim : HostOptions::Ads::Log;
    config.options.startScene = plan.start;
    // Gives each launch its own game seed: with seed 7 the third launch runs on 9.
    config.options.seed = seed + static_cast<std::uint32_t>(launch - 1);
    config.gateLinks = plan.cards;
    config.assetFolders = assetFolders;
    GameSession session(std::move(backends), std::move(config));
    if (services.listener) session.engine().log().addListener(services.listener);
    checker->watch(&session.engine());
    invariants.watch(session.engine());
    MonkeyEvent event;
    std::size_t next = 0;
    double start = 0;
    bool inEvent = false;
    // The launch's share, cut to what is left: with 900 of 1000 sent and 500 planned, it stops at
    // 1000.
    const long long last = std::min(total, sent + plan.events);
    try {
      session.start();
      for (;;) {
        if (int signal = StopSignals::received()) {
          std::fprintf(stderr, "fairyday: monkey: stopped by signal %d after %lld events\n", signal, sent);
          session.interrupt(signal);
          session.finish();
          return 128 + signal;
        }
        if (!inEvent) {
          // Tested only between events, so the last one is played to its end.
          if (sent >= last) break;
          event = input.next(session.engine().director().runningScene(), session.clock());
          // Noted before the first step is delivered, so a failure in this event is reported under
          // its number, counted from 1 over all launches.
          noteEvent(++sent, event.what, facing(session));
          start = session.clock();
          next = 0;
          inEvent = true;
        }
        // Hands over all steps due by now before the frame runs, which is how a tap and the back
        // key come to share one frame.
        while (next < event.steps.size() && start + event.steps[next].at <= session.clock() + kDue)
          deliverFinger(event.steps[next++], session);
        bool alive = session.step(kFrame);
        if (std::string bad = invariants.checkFrame(session.engine()); !bad.empty()) return broke(bad);
        // The event is over once its steps are out and its length has passed; a pause has no steps
        // and waits for its length alone.
        if (next >= event.steps.size() && session.clock() + kDue >= start + event.length) {
          inEvent = false;
          if (std::string bad = invariants.checkTree(session.engine()); !bad.empty()) return broke(bad);
          if (std::string bad = invariants.checkStay(facing(session)); !bad.empty()) return broke(bad);
          session.draw(*checker);
          if (!checker->problem().empty()) return broke("drawing: " + checker->problem());
        }
        // Left until after the checks, so the frame in which the game ends is checked as well. An
        // event cut short here still counts as sent.
        if (!alive) break;
      }
    } catch (const std::exception& e) {
      return broke(std::string("the game stopped: ") + e.what());
    }
    gameTime += session.clock();
    if (session.finish() != 0) return broke("the launch ended with a failure");
    // Checked once more because finishing the session may still write to the store.
    if (std::string bad = invariants.checkFrame(session.engine()); !bad.empty()) return broke(bad);
  }

  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  std::string screens;
  int reached = 0;
  for (const auto& name : sceneNames()) {
    auto it = invariants.visits().find(name);
    // A scene never visited has no entry and is printed with 0, so the summary names the screens
    // the run missed.
    long long n = it == invariants.visits().end() ? 0 : it->second;
    reached += n > 0;
    screens += " " + name + " " + std::to_string(n);
  }
  std::printf(
      "monkey: seed %u, %lld events, %d launches, game time %.1f s (%.1f s of wall time), deepest stack %zu, "
      "longest stay %lld events (%s), screens visited %d of %zu:%s\n",
      seed, sent, launch, gameTime, wall, invariants.deepest(), invariants.longestStay(),
      invariants.longestStayOn().c_str(), reached, sceneNames().size(), screens.c_str());
  return 0;
}
