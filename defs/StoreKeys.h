#pragma once

// Keys of the stored progress, written exactly as the store holds them.
inline constexpr const char* kKeyCoin = "coin";
inline constexpr const char* kKeyPendingCoins = "COINS";
inline constexpr const char* kKeyLevel = "level";
inline constexpr const char* kKeyBonusesClaimed = "ARRVAL";
inline constexpr const char* kKeyBonusCounter = "DBCOUNT";
inline constexpr const char* kKeyBonusDay = "DAY";
inline constexpr const char* kKeyRemoveAds = "remove_ads";
