#include "engine/backends/sdl/LateAudio.h"

#include "engine/backends/null/SilentAudio.h"

namespace eng {

LateAudio::LateAudio(std::function<std::unique_ptr<Audio>()> open)
    : opening_(std::async(std::launch::async, std::move(open))) {}

// A device still being opened is waited for: its thread uses SDL, which must outlive it.
LateAudio::~LateAudio() {
  if (opening_.valid()) opening_.wait();
}

Audio& LateAudio::device() {
  if (!device_) {
    device_ = opening_.get();
    if (!device_) device_ = std::make_unique<SilentAudio>();
  }
  return *device_;
}

}  // namespace eng
