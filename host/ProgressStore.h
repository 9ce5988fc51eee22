#pragma once

#include <memory>

#include "engine/backends/KeyValueStore.h"
#include "host/HostOptions.h"

// The store a run uses. Throws std::runtime_error when the store file cannot be used.
std::unique_ptr<eng::KeyValueStore> openProgressStore(const HostOptions& options);
