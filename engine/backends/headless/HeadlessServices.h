#pragma once

// Stand-ins with no device behind them: tests and the headless host use them.

#include <map>
#include <set>
#include <string>

#include "engine/backends/AdPlugin.h"
#include "engine/backends/Application.h"
#include "engine/backends/Audio.h"
#include "engine/backends/Clock.h"
#include "engine/backends/KeyValueStore.h"
#include "engine/backends/Renderer.h"

namespace eng {

// Plays nothing; the engine's audio front records what was asked.
class SilentAudio : public Audio {
 public:
  void playMusic(const std::string&, bool) override {}
  void stopMusic() override {}
  void playEffect(const std::string&, double, double, double) override {}
  void stopAllEffects() override {}
};

// Keeps values in memory for one process.
class MemoryStore : public KeyValueStore {
 public:
  std::int32_t getInteger(const std::string& key, std::int32_t def) override;
  void setInteger(const std::string& key, std::int32_t value) override;
  const std::map<std::string, std::int32_t>& values() const { return values_; }

 private:
  std::map<std::string, std::int32_t> values_;
};

// Opens nothing; the recording wrapper logs the address.
class NoApplication : public Application {
 public:
  void openURL(const std::string&) override {}
};

// A stand-in ad network: a cached slot becomes available one game second later; show uses it up.
class SimulatedAds : public AdPlugin {
 public:
  void init() override { ++inits_; }
  void cache(const std::string& slot) override;
  bool isAvailable(const std::string& slot) override;
  void show(const std::string& slot) override;
  void update(double gameTime) override { now_ = gameTime; }
  int inits() const { return inits_; }
  void makeAvailable(const std::string& slot) { ready_[slot] = -1; }

 private:
  std::map<std::string, double> ready_;  // slot -> game time it becomes available
  double now_ = 0;
  int inits_ = 0;
};

// Draws nothing; text is measured as a simple monospace estimate.
class NullRenderer : public Renderer {
 public:
  void beginFrame() override {}
  void drawImage(const Texture&, const UvRect&, const Quad&, std::uint8_t) override { ++draws_; }
  void drawText(const TextStyle&, const std::string&, const Quad&, std::uint8_t) override { ++draws_; }
  void drawTriangles(const Texture*, const std::vector<Vertex>&, Blend) override { ++draws_; }
  void fillCanvas(Color4B) override {}
  void endFrame() override {}
  Size measureText(const TextStyle& style, const std::string& text) override;
  int draws() const { return draws_; }

 private:
  int draws_ = 0;
};

// A fixed step per frame, whatever the wall clock says.
class FixedClock : public Clock {
 public:
  explicit FixedClock(double step = 1.0 / 60) : step_(step) {}
  double nextFrameDelta() override { return step_; }

 private:
  double step_;
};

}  // namespace eng
