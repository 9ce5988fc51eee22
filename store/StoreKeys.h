#pragma once

#include <algorithm>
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

// Whether the game or its host stores anything under `key`.
inline bool isStoredKey(std::string_view key) {
  const char* const plain[] = {kKeyCoin,         kKeyPendingCoins, kKeyLevel,    kKeyBonusesClaimed,
                               kKeyBonusCounter, kKeyBonusDay,     kKeyRemoveAds};
  return isItemKey(key) ||
         std::any_of(std::begin(plain), std::end(plain), [&](const char* k) { return key == k; });
}

// Every key the game or its host stores.
inline std::vector<std::string> storedKeys() {
  std::vector<std::string> keys = {kKeyCoin,         kKeyPendingCoins, kKeyLevel,    kKeyBonusesClaimed,
                                   kKeyBonusCounter, kKeyBonusDay,     kKeyRemoveAds};
  for (const char* prefix : kItemKeyPrefixes)
    for (int slot = 1; slot <= kItemKeySlots; ++slot) keys.push_back(prefix + std::to_string(slot));
  for (int slot = 1; slot <= kItemKeySlots; ++slot)
    keys.push_back(kDressKeyPrefix + std::to_string(slot) + "1");
  return keys;
}
