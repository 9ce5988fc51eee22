#pragma once

#include <memory>

#include "engine/core/EventLog.h"
#include "engine/services/Application.h"
#include "engine/services/KeyValueStore.h"

// What a host is handed besides the session's config: the progress store, who hears the events (the
// trace writer, or a test), and optionally what opens addresses (the window opens them for real).
struct HostServices {
  std::unique_ptr<eng::KeyValueStore> store;
  eng::EventLog::Listener listener;
  std::unique_ptr<eng::Application> application;
};
