#pragma once

#include <string>

#include "engine/core/Vec2.h"
#include "engine/services/Renderer.h"

namespace eng {

struct ColorF {
  double r = 1, g = 1, b = 1, a = 1;
};

// One emitter, as read from a particle file (keys documented in ParticleFormat.md).
struct ParticleConfig {
  double duration = -1;  // seconds of emission; -1 emits until stopped
  double emissionRate = 10;
  int maxParticles = 100;
  double life = 1, lifeVariance = 0;
  double speed = 50, speedVariance = 0;
  double angle = 90, angleVariance = 0;  // degrees, 0 = right, 90 = up
  Vec2 gravity;                          // points per second squared
  Vec2 positionVariance;                 // emission area half-size around the node
  double startSize = 8, startSizeVariance = 0;
  double endSize = 8, endSizeVariance = 0;
  double startSpin = 0, startSpinVariance = 0;  // degrees
  double endSpin = 0, endSpinVariance = 0;
  ColorF startColor, startColorVariance{0, 0, 0, 0};
  ColorF endColor{1, 1, 1, 0}, endColorVariance{0, 0, 0, 0};
  Blend blend = Blend::Normal;
  std::string shape = "circle";  // drawn shape when there is no texture: circle, square, star
  std::string texture;           // optional picture file name for each particle
};

// Reads a particle file; returns false (and leaves `out` at defaults) when the file is unreadable.
bool readParticleFile(const std::string& path, ParticleConfig& out, std::string* error = nullptr);

}  // namespace eng
