#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/services/KeyValueStore.h"

// Adds `amount` to the stored value under `key` the way an outside program would: in one step, and
// refused when the sum would leave 32 bits. `credited` runs once the coins are stored, `failed` with the
// reason when they never will be; either may come later, when the store was busy.
void creditCoins(eng::KeyValueStore& store, const std::string& key, std::int32_t amount,
                 std::function<void()> credited, std::function<void(const std::string& reason)> failed);
