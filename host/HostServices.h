#pragma once

#include <memory>

#include "engine/backends/KeyValueStore.h"
#include "engine/core/EventLog.h"

// What a host is handed besides the session's config: the progress store and who hears the events
// (the trace writer, or a test).
struct HostServices {
  std::unique_ptr<eng::KeyValueStore> store;
  eng::EventLog::Listener listener;
};
