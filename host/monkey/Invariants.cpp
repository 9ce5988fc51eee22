#include "host/monkey/Invariants.h"

#include <algorithm>
#include <set>

#include "defs/Levels.h"
#include "defs/StoreKeys.h"
#include "engine/Engine.h"
#include "engine/backends/null/MemoryStore.h"
#include "engine/scene/Scene.h"

namespace {

const char* const kOverLevel[] = {"Scene_ToothPaste", "Scene_Collect_Coin", "Reward_Video"};
const char* const kMiniGames[] = {"Scene_ToothPaste", "Scene_Collect_Coin"};
// The dress-up items a level sells, by category and slot.
const char* const kItemPrefixes[] = {"hairs", "neckless", "purse", "shoes", "ear"};
constexpr int kItemSlots = 6;

bool isLevel(const std::string& name) {
  return std::any_of(kLevels.begin(), kLevels.end(),
                     [&](const LevelConfig& l) { return name == l.className; });
}

bool isOneOf(const std::string& name, const auto& names) {
  return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return name == n; });
}

const std::set<std::string>& itemKeys() {
  static const std::set<std::string> keys = [] {
    std::set<std::string> k;
    for (const char* prefix : kItemPrefixes)
      for (int i = 1; i <= kItemSlots; ++i) k.insert(prefix + std::to_string(i));
    for (int i = 1; i <= kItemSlots; ++i) k.insert("dress" + std::to_string(i) + "1");
    return k;
  }();
  return keys;
}

const std::set<std::string>& knownKeys() {
  static const std::set<std::string> keys = [] {
    std::set<std::string> k(itemKeys());
    for (const char* key : {kKeyCoin, kKeyPendingCoins, kKeyLevel, kKeyBonusesClaimed, kKeyBonusCounter,
                            kKeyBonusDay, kKeyRemoveAds})
      k.insert(key);
    return k;
  }();
  return keys;
}

std::string topName(eng::Engine& engine) {
  eng::Scene* s = engine.director().runningScene();
  return s ? s->name() : std::string();
}

std::string walk(const eng::Node& n, const eng::Scene& scene) {
  for (const auto& c : n.children()) {
    if (c->parent() != &n) return "a node of " + scene.name() + " does not name its parent as its parent";
    if (c->scene() != &scene) return "a node on " + scene.name() + " belongs to another scene or none";
    if (std::string bad = walk(*c, scene); !bad.empty()) return bad;
  }
  return {};
}

}  // namespace

Invariants::Invariants(const eng::MemoryStore& store) : store_(store) {
  auto values = store_.values();
  coin_ = values.count(kKeyCoin) ? values.at(kKeyCoin) : 0;
  pending_ = values.count(kKeyPendingCoins) ? values.at(kKeyPendingCoins) : 0;
  startedNonNegative_ = coin_ >= 0;
}

void Invariants::watch(eng::Engine& engine) {
  engine.log().addListener([this](const eng::Event& e) {
    if (e.ev == "store" || e.ev == "error") {
      events_.push_back(e);
    } else if (e.ev == "scene") {
      std::string op = e.str("op");
      deepest_ = std::max(deepest_, static_cast<std::size_t>(e.num("depth")));
      if (op == "run" || op == "replace" || op == "push") {
        ++visits_[e.str("scene")];
        leaving_ = top_;
      }
      top_ = e.str("scene");
    }
  });
}

std::string Invariants::checkFrame(eng::Engine& engine) {
  for (const eng::Event& e : events_)
    if (e.ev == "error") return "no run-time error: " + e.str("message");
  std::string broken = checkDepth(engine);
  if (broken.empty()) broken = checkCoins(engine);
  if (broken.empty()) broken = checkKeys();
  events_.clear();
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

std::string Invariants::checkCoins(eng::Engine& engine) {
  std::vector<const eng::Event*> writes;
  for (const eng::Event& e : events_)
    if (e.ev == "store") writes.push_back(&e);
  const std::string top = topName(engine);
  for (std::size_t i = 0; i < writes.size(); ++i) {
    const eng::Event& w = *writes[i];
    const std::string key = w.str("key");
    const auto value = static_cast<std::int32_t>(w.num("value"));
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
    const bool credit = after && after->str("key") == kKeyPendingCoins && after->num("value") == 0;
    const bool purchase =
        change < 0 && after && itemKeys().count(after->str("key")) && after->num("value") == -change;
    // A level's or mini-game's last steps still run while it fades out.
    const std::string& from = engine.director().inTransition() ? leaving_ : top;
    const bool award = change > 0 && (isLevel(top) || isOneOf(top, kMiniGames) || isLevel(from) ||
                                      isOneOf(from, kMiniGames));
    if (credit && change != pending_)
      return "coin: a credit of " + std::to_string(pending_) + " pending coins changed coin by " +
             std::to_string(change);
    if (change != 0 && !bonus && !credit && !purchase && !award)
      return "coin: changed from " + std::to_string(coin_) + " to " + std::to_string(value) + " on " + top +
             " by no award, purchase, bonus claim or credit";
    coin_ = value;
    if (startedNonNegative_ && coin_ < 0) return "coin: dropped below 0 to " + std::to_string(coin_);
  }
  const auto& values = store_.values();
  // The host credits a watched video's coins straight into the store, with a `reward` event instead.
  pending_ = values.count(kKeyPendingCoins) ? values.at(kKeyPendingCoins) : 0;
  const std::int32_t stored = values.count(kKeyCoin) ? values.at(kKeyCoin) : 0;
  if (stored != coin_)
    return "coin: the store holds " + std::to_string(stored) + " but the recorded writes left " +
           std::to_string(coin_);
  return {};
}

std::string Invariants::checkKeys() const {
  for (const auto& [key, value] : store_.values())
    if (!knownKeys().count(key)) return "stored keys: \"" + key + "\" is no key the game or host defines";
  return {};
}

std::string Invariants::checkTree(eng::Engine& engine) {
  // The exit popup's yes stops every scene for good.
  if (engine.director().hasEnded()) return {};
  for (const auto& s : engine.director().stack()) {
    if (!s->isRunning()) return "tree: " + s->name() + " is on the stack but not running";
    if (std::string bad = walk(*s, *s); !bad.empty()) return "tree: " + bad;
  }
  return {};
}
