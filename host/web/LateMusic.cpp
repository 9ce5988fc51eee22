#include "host/web/LateMusic.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// A file the page has not filled in yet: it is there, and empty.
bool onItsWay(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  return !error && size == 0;
}

}  // namespace

std::string LateMusic::load(const std::string& path, eng::SoundKind kind) {
  // Decoded when it arrives; until then it counts as a sound that can be played.
  if (kind == eng::SoundKind::Music && onItsWay(path)) return {};
  return device_->load(path, kind);
}

void LateMusic::playMusic(const std::string& path, bool loop) {
  held_.clear();
  if (onItsWay(path)) {
    device_->stopMusic();
    held_ = path;
    heldLoop_ = loop;
    return;
  }
  startMusic(path, loop);
}

void LateMusic::stopMusic() {
  held_.clear();
  device_->stopMusic();
}

void LateMusic::poll() {
  if (held_.empty() || onItsWay(held_)) return;
  const std::string path = std::move(held_);
  held_.clear();
  startMusic(path, heldLoop_);
}

bool LateMusic::startMusic(const std::string& path, bool loop) {
  // The device decodes a file once; a second load of the same file answers from what it kept.
  const std::string why = device_->load(path, eng::SoundKind::Music);
  if (!why.empty()) {
    std::fprintf(stderr, "fairyday: the music %s cannot be played: %s\n", path.c_str(), why.c_str());
    return false;
  }
  device_->playMusic(path, loop);
  return true;
}
