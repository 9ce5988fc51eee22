/*
 * Checks a running game against rules that must hold on every screen: no run-time errors, a
 * bounded scene stack, coins that change only for a known reason, known store keys, and no leaving
 * the goodnight screen unanswered. A log listener collects events as they happen, and the frame
 * check then judges the batch against the coin totals remembered from earlier frames. Stays on one
 * screen and the node tree have checks of their own, called separately. Each check returns an
 * empty string when all is well, otherwise a sentence naming the broken rule.
 */
#include "host/monkey/Invariants.h"

#include <algorithm>
#include <set>

#include "defs/Levels.h"
#include "defs/StoreKeys.h"
#include "engine/Engine.h"
#include "engine/backends/null/MemoryStore.h"
#include "engine/scene/Scene.h"

namespace {

// Scenes allowed as the second on the stack, above a level. The mini-games are listed again on
// their own because they may award coins, while the reward video may not.
const char* const kOverLevel[] = {"Scene_ToothPaste", "Scene_Collect_Coin", "Reward_Video"};
const char* const kMiniGames[] = {"Scene_ToothPaste", "Scene_Collect_Coin"};
const char* const kGoodnight = "Scene_Goodnight";
const char* const kCorner = "Scene_Parents";

bool isLevel(const std::string& name) {
  return std::any_of(kLevels.begin(), kLevels.end(),
                     [&](const LevelConfig& l) { return name == l.className; });
}

bool isOneOf(const std::string& name, const auto& names) {
  return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return name == n; });
}

std::string topName(eng::Engine& engine) {
  eng::Scene* s = engine.director().runningScene();
  return s ? s->name() : std::string();
}

// Goes depth first and returns the first fault found. Both links are checked, since a node moved
// or removed halfway can keep a stale parent or scene.
std::string walk(const eng::Node& n, const eng::Scene& scene) {
  for (const auto& c : n.children()) {
    if (c->parent() != &n) return "a node of " + scene.name() + " does not name its parent as its parent";
    if (c->scene() != &scene) return "a node on " + scene.name() + " belongs to another scene or none";
    if (std::string bad = walk(*c, scene); !bad.empty()) return bad;
  }
  return {};
}

}  // namespace

Invariants::Invariants(std::function<Values()> read) : read_(std::move(read)) { restart(); }

// The store is captured by reference, so it must outlive this object.
Invariants::Invariants(const eng::MemoryStore& store) : Invariants([&store] { return store.values(); }) {}

// Takes the store's present contents as the new baseline, so later changes are measured from here.
// A store that already starts below 0 coins switches off the check against negative coins.
void Invariants::restart() {
  values_ = read_();
  const Values& values = values_;
  coin_ = values.count(kKeyCoin) ? values.at(kKeyCoin) : 0;
  pending_ = values.count(kKeyPendingCoins) ? values.at(kKeyPendingCoins) : 0;
  startedNonNegative_ = coin_ >= 0;
  stayingOn_.clear();
  stay_ = 0;
}

// Counts calls in a row with the same screen name; another name starts again from 1. The goodnight
// screen is exempt, as it is meant to hold the child. The longest stay is kept across screens and
// restarts.
std::string Invariants::checkStay(const std::string& screen) {
  if (screen != stayingOn_) {
    stayingOn_ = screen;
    stay_ = 0;
  }
  if (screen == kGoodnight) return {};
  if (++stay_ > longest_) {
    longest_ = stay_;
    longestOn_ = screen;
  }
  if (stay_ > kLongestStay)
    return "a way out: " + screen + " has kept the child for " + std::to_string(stay_) + " events in a row";
  return {};
}

// The listener captures `this`, so this object must live as long as the log can still call it.
// Gate and scene events are handled at once because their meaning depends on the screen on top at
// that moment; the others wait for the frame check.
void Invariants::watch(eng::Engine& engine) {
  engine.log().addListener([this](const eng::Event& e) {
    if (e.ev == "store" || e.ev == "error" || e.ev == "reward") {
      events_.push_back(e);
    } else if (e.ev == "gate") {
      if (e.flag("passed") && top_ == kGoodnight) answeredAtGoodnight_ = true;
    } else if (e.ev == "scene") {
      noteScene(e);
    }
  });
}

void Invariants::noteScene(const eng::Event& e) {
  const std::string op = e.str("op");
  const std::string scene = e.str("scene");
  deepest_ = std::max(deepest_, static_cast<std::size_t>(e.num("depth")));
  // A launch's first scene ("run") and the exit ("end") leave no screen.
  if (top_ == kGoodnight && scene != kGoodnight && op != "run" && op != "end" && !answeredAtGoodnight_ &&
      leftGoodnight_.empty())
    leftGoodnight_ =
        "the goodnight screen: left for " + scene + " (" + op + ") without the grown-up's question";
  // Each arrival at the goodnight screen needs a fresh answer; one given on an earlier visit does
  // not count.
  if (scene == kGoodnight && top_ != kGoodnight) answeredAtGoodnight_ = false;
  if (op == "run" || op == "replace" || op == "push") {
    ++visits_[scene];
    leaving_ = top_;
  }
  top_ = scene;
}

// The first broken rule wins. The fade state is stored last, because the coin check needs to know
// whether the previous frame was still fading.
std::string Invariants::checkFrame(eng::Engine& engine) {
  for (const eng::Event& e : events_)
    if (e.ev == "error") return "no run-time error: " + e.str("message");
  if (!leftGoodnight_.empty()) return leftGoodnight_;
  // The store is read again only after something wrote to it (a file store is slow to read each frame).
  if (!events_.empty()) values_ = read_();
  std::string broken = checkDepth(engine);
  if (broken.empty()) broken = checkCoins(engine);
  if (broken.empty()) broken = checkKeys();
  events_.clear();
  fading_ = engine.director().inTransition();
  return broken;
}

std::string Invariants::checkDepth(eng::Engine& engine) const {
  const auto& stack = engine.director().stack();
  if (stack.size() <= 1) return {};
  if (stack.size() == 2 && isLevel(stack[0]->name()) && isOneOf(stack[1]->name(), kOverLevel)) return {};
  std::string names;
  for (const auto& s : stack) names += (names.empty() ? "" : ", ") + s->name();
  return "stack depth: " + std::to_string(stack.size()) + " deep (" + names + ")";
}

// Replays the frame's store writes in order and demands a reason for every change of the coins.
// The reason is read from neighbouring writes of the same batch or from the screen, so the order
// in which a transaction writes its keys matters.
std::string Invariants::checkCoins(eng::Engine& engine) {
  std::vector<const eng::Event*> writes;
  for (const eng::Event& e : events_)
    if (e.ev == "store") writes.push_back(&e);
  const std::string top = topName(engine);
  for (std::size_t i = 0; i < writes.size(); ++i) {
    const eng::Event& w = *writes[i];
    const std::string key = w.str("key");
    const auto value = static_cast<std::int32_t>(w.num("value"));
    // Kept up to date in write order, so a later credit in the same frame is compared with the
    // amount pending at that point.
    if (key == kKeyPendingCoins) {
      pending_ = value;
      continue;
    }
    if (key != kKeyCoin) continue;
    const std::int32_t change = value - coin_;
    const eng::Event* after = i + 1 < writes.size() ? writes[i + 1] : nullptr;
    // A claim writes its count, counter and day with the coins, in one transaction.
    const bool bonus = std::any_of(writes.begin(), writes.begin() + static_cast<std::ptrdiff_t>(i),
                                   [](const eng::Event* e) { return e->str("key") == kKeyBonusesClaimed; });
    // A fresh start clears the coins, the pending coins and the level in one transaction, in the corner.
    const eng::Event* third = i + 2 < writes.size() ? writes[i + 2] : nullptr;
    const bool freshStart = value == 0 && after && after->str("key") == kKeyPendingCoins &&
                            after->num("value") == 0 && third && third->str("key") == kKeyLevel &&
                            third->num("value") == 0 && (top == kCorner || leaving_ == kCorner);
    // A credit moves the pending coins in, all of them or (at the top of 32 bits) what fits.
    const bool credit = !freshStart && after && after->str("key") == kKeyPendingCoins && change >= 0;
    // With 30 pending, a full credit raises the coins by 30 and leaves 0. If only 7 more fit in 32
    // bits, it raises them by 7 and leaves 23; both add up to 30.
    const auto left = credit ? static_cast<std::int32_t>(after->num("value")) : 0;
    // A purchase writes the price under the item's key right after the coins: going from 120 to 70
    // must be followed by an item write of 50.
    const bool purchase =
        change < 0 && after && isItemKey(after->str("key")) && after->num("value") == -change;
    // A level's or mini-game's last steps still run while it fades out, up to the frame the fade ends.
    const std::string& from = engine.director().inTransition() || fading_ ? leaving_ : top;
    const bool award = change > 0 && (isLevel(top) || isOneOf(top, kMiniGames) || isLevel(from) ||
                                      isOneOf(from, kMiniGames));
    // The sum is taken in 64 bits, since two large 32-bit amounts could overflow.
    if (credit && (left < 0 || std::int64_t{change} + left != pending_))
      return "coin: a credit of " + std::to_string(pending_) + " pending coins changed coin by " +
             std::to_string(change) + " and left " + std::to_string(left) + " pending";
    if (change != 0 && !bonus && !credit && !purchase && !award && !freshStart)
      return "coin: changed from " + std::to_string(coin_) + " to " + std::to_string(value) + " on " + top +
             " by no award, purchase, bonus claim, credit or fresh start";
    // Moves on with each write, so the next change is measured from this value and not from the
    // start of the frame.
    coin_ = value;
    if (startedNonNegative_ && coin_ < 0) return "coin: dropped below 0 to " + std::to_string(coin_);
  }
  const Values& values = values_;
  // The host credits a watched video's coins straight into the store, with a `reward` event instead.
  pending_ = values.count(kKeyPendingCoins) ? values.at(kKeyPendingCoins) : 0;
  const std::int32_t stored = values.count(kKeyCoin) ? values.at(kKeyCoin) : 0;
  // Catches coins that changed in the store without a recorded write.
  if (stored != coin_)
    return "coin: the store holds " + std::to_string(stored) + " but the recorded writes left " +
           std::to_string(coin_);
  return {};
}

std::string Invariants::checkKeys() const {
  for (const auto& [key, value] : values_)
    if (!isStoredKey(key)) return "stored keys: \"" + key + "\" is no key the game or host defines";
  return {};
}

// Scenes lower in the stack are checked too: a level under a mini-game must still be running and
// have a sound tree.
std::string Invariants::checkTree(eng::Engine& engine) {
  // The exit popup's yes stops every scene for good.
  if (engine.director().hasEnded()) return {};
  for (const auto& s : engine.director().stack()) {
    if (!s->isRunning()) return "tree: " + s->name() + " is on the stack but not running";
    if (std::string bad = walk(*s, *s); !bad.empty()) return "tree: " + bad;
  }
  return {};
}
