#include "host/ProgressStore.h"

#include "engine/backends/headless/HeadlessServices.h"

std::unique_ptr<eng::KeyValueStore> openProgressStore(const HostOptions&) {
  return std::make_unique<eng::MemoryStore>();
}
