#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/ParticleConfig.h"
#include "engine/core/Color.h"
#include "engine/scene/Node.h"
#include "engine/services/Renderer.h"

namespace eng {

class Texture;

// An emitter read from a particle file. Particles live in canvas space, so moving the emitter
// leaves a trail. A missing file gives an emitter that never emits.
class ParticleSystem : public Node {
 public:
  ParticleSystem();
  ~ParticleSystem() override;
  static std::unique_ptr<ParticleSystem> create(const std::string& file);

  // Starts emitting anew (clearing nothing: live particles go on).
  void resetSystem();
  // No new particles; live ones finish their lives.
  void stopSystem();
  bool isEmitting() const { return emitting_; }
  std::size_t particleCount() const { return particles_.size(); }
  const ParticleConfig& config() const { return config_; }
  const std::string& file() const { return file_; }

  // Advanced by the engine each frame while the node's scene is active.
  void advance(double dt);

  void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) const override;
  const char* kind() const override { return "ParticleSystem"; }

 private:
  struct Particle {
    Vec2 pos, velocity;
    double age = 0, life = 1;
    double size0 = 0, size1 = 0, spin0 = 0, spin1 = 0;
    ColorF c0, c1;
  };
  void emitOne();
  double vary(double base, double variance);

  ParticleConfig config_;
  std::string file_;
  std::shared_ptr<const Texture> texture_;
  std::vector<Particle> particles_;
  mutable std::vector<Vertex> vertices_;
  bool loaded_ = false;
  bool emitting_ = false;
  double emitElapsed_ = 0;
  double emitCarry_ = 0;
  std::minstd_rand rng_;
};

}  // namespace eng
