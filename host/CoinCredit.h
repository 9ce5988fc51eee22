#pragma once

#include <cstdint>
#include <string>

#include "engine/services/KeyValueStore.h"

// Adds `amount` to the stored value under `key` the way an outside program would: in one step where
// the store can do that, else as a read and a write. Returns the new value.
std::int32_t creditCoins(eng::KeyValueStore& store, const std::string& key, std::int32_t amount);
