#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Keys of the stored progress, written exactly as the store holds them (the store tool refuses others).
inline constexpr const char* kKeyCoin = "coin";
inline constexpr const char* kKeyPendingCoins = "COINS";
inline constexpr const char* kKeyLevel = "level";
inline constexpr const char* kKeyBonusesClaimed = "ARRVAL";
inline constexpr const char* kKeyBonusCounter = "DBCOUNT";
inline constexpr const char* kKeyBonusDay = "DAY";
inline constexpr const char* kKeyRemoveAds = "remove_ads";

// The grown-ups' settings: three volumes in percent, and the day's play-time limit in minutes (0: none);
// with the day's play so far in seconds, which a new day sets back to 0.
inline constexpr const char* kKeyVolMusic = "vol_music";
inline constexpr const char* kKeyVolEffects = "vol_effects";
inline constexpr const char* kKeyVolVoice = "vol_voice";
inline constexpr const char* kKeyPlayLimit = "play_limit";
inline constexpr const char* kKeyPlayTime = "play_time";

// The dress-up items a level sells, one key per slot 1 to 6: "hairs3", and "dress31" for the dresses.
inline constexpr const char* kItemKeyPrefixes[] = {"hairs", "neckless", "purse", "shoes", "ear"};
inline constexpr const char* kDressKeyPrefix = "dress";
inline constexpr int kItemKeySlots = 6;

inline bool isItemKey(std::string_view key) {
  auto slotAt = [&](std::size_t at) {
    return key.size() > at && key[at] >= '1' && key[at] < '1' + kItemKeySlots;
  };
  for (std::string_view prefix : kItemKeyPrefixes)
    if (key.starts_with(prefix) && key.size() == prefix.size() + 1 && slotAt(prefix.size())) return true;
  const std::string_view dress = kDressKeyPrefix;
  return key.starts_with(dress) && key.size() == dress.size() + 2 && slotAt(dress.size()) &&
         key.back() == '1';
}

inline constexpr const char* kPlainKeys[] = {
    kKeyCoin,      kKeyPendingCoins, kKeyLevel,      kKeyBonusesClaimed, kKeyBonusCounter, kKeyBonusDay,
    kKeyRemoveAds, kKeyVolMusic,     kKeyVolEffects, kKeyVolVoice,       kKeyPlayLimit,    kKeyPlayTime};

// Whether the game or its host stores anything under `key`.
inline bool isStoredKey(std::string_view key) {
  return isItemKey(key) ||
         std::any_of(std::begin(kPlainKeys), std::end(kPlainKeys), [&](const char* k) { return key == k; });
}

// The values a key may hold, for the keys that have a range: a setting outside it means nothing to the game.
struct KeyRange {
  std::int32_t lowest;
  std::int32_t highest;
};
inline std::optional<KeyRange> keyRange(std::string_view key) {
  if (key == kKeyVolMusic || key == kKeyVolEffects || key == kKeyVolVoice) return KeyRange{0, 100};
  if (key == kKeyPlayLimit) return KeyRange{0, 600};
  if (key == kKeyPlayTime) return KeyRange{0, 24 * 60 * 60};
  return std::nullopt;
}

// Every key the game or its host stores.
inline std::vector<std::string> storedKeys() {
  std::vector<std::string> keys(std::begin(kPlainKeys), std::end(kPlainKeys));
  for (const char* prefix : kItemKeyPrefixes)
    for (int slot = 1; slot <= kItemKeySlots; ++slot) keys.push_back(prefix + std::to_string(slot));
  for (int slot = 1; slot <= kItemKeySlots; ++slot)
    keys.push_back(kDressKeyPrefix + std::to_string(slot) + "1");
  return keys;
}
