/*
 * Simulates and draws the particles of one emitter. After create has read the file and chosen a
 * picture, advance moves the live particles, drops the expired ones and emits new ones at the
 * configured rate. A particle gets its start and end values at birth, and draw blends between them
 * by age and sends all particles as one triangle list. Positions are stored in world coordinates,
 * so the node's transform counts at birth and draw has to take it back out of the matrix it is
 * given.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetPath.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/EventLog.h"
#include "engine/scene/NodeContext.h"
#include "engine/services/Renderer.h"
#include "engine/services/Texture.h"

namespace eng {

namespace {
double lerp(double a, double b, double t) { return a + (b - a) * t; }
// Rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. Variance can push a colour outside 0 to
// 1, and it is clamped only here, after blending.
std::uint8_t channel(double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); }
}  // namespace

ParticleSystem::ParticleSystem() {
  setAnchorPoint({0.5, 0.5});
  context().addParticleSystem(this);
}

ParticleSystem::~ParticleSystem() {
  // The context was given a plain pointer to this emitter, so it must be withdrawn before the
  // object goes.
  if (NodeContext* c = liveContext()) c->removeParticleSystem(this);
}

std::unique_ptr<ParticleSystem> ParticleSystem::create(const std::string& file) {
  auto p = std::make_unique<ParticleSystem>();
  p->file_ = file;
  std::string path = p->context().assetPath().resolve(file);
  std::string error;
  if (!path.empty() && readParticleFile(path, p->config_, &error)) {
    p->loaded_ = true;
    if (!p->config_.texture.empty()) p->texture_ = p->context().textures().addImage(p->config_.texture);
    // Without a picture the backend draws the named shape ("@circle", "@square", "@star").
    if (!p->texture_)
      p->texture_ = std::make_shared<Texture>("@" + p->config_.shape, "@" + p->config_.shape, 64, 64);
  } else if (p->context().firstUnusableParticleFile(file)) {
    if (path.empty()) {
      p->context().log().emit("missing", {{"file", file}});
    } else {
      // The reason without the folder, so traces read the same on every machine.
      std::string why = error.rfind(path + ": ", 0) == 0 ? error.substr(path.size() + 2) : error;
      p->context().log().emit("missing", {{"file", file}, {"reason", why}});
    }
  }
  // Each emitter has its own generator, so particles never shift the game's voice-line draws.
  static unsigned emitters = 0;
  // Seeds run 1, 2, 3 in order of creation, counting emitters whose file failed too, so the same
  // order of creation gives the same random numbers.
  p->rng_.seed(++emitters);
  // A fresh emitter starts emitting, as a newly made one does; screens stop it when they want it quiet.
  p->emitting_ = p->loaded_;
  return p;
}

// An emitter whose file did not load stays quiet even when restarted. Clearing the counters gives
// a full duration again and drops any fraction of a particle left over.
void ParticleSystem::resetSystem() {
  emitting_ = loaded_;
  emitElapsed_ = 0;
  emitCarry_ = 0;
}

void ParticleSystem::stopSystem() { emitting_ = false; }

// Spreads evenly around the base: 100 with variance 20 gives 80 to 120. Zero variance draws no
// number, so giving one setting a variance shifts the random values of those after it.
double ParticleSystem::vary(double base, double variance) {
  if (variance == 0) return base;
  std::uniform_real_distribution<double> d(-1.0, 1.0);
  return base + variance * d(rng_);
}

void ParticleSystem::emitOne() {
  // At the limit a particle is skipped, not postponed: advance takes it off the carry all the
  // same.
  if (static_cast<int>(particles_.size()) >= config_.maxParticles) return;
  Particle p;
  // Particles start around the anchor point. Their spread, angle and speed are added after the
  // conversion, so turning or scaling the node does not turn or scale them.
  Vec2 origin =
      convertToWorldSpace({contentSize().width * anchorPoint().x, contentSize().height * anchorPoint().y});
  p.pos = origin + Vec2{vary(0, config_.positionVariance.x), vary(0, config_.positionVariance.y)};
  double angle = vary(config_.angle, config_.angleVariance) * M_PI / 180.0;
  double speed = vary(config_.speed, config_.speedVariance);
  // Angle 0 heads along positive x and 90 along positive y.
  p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
  // The lower bound keeps age / life in draw from dividing by zero.
  p.life = std::max(0.01, vary(config_.life, config_.lifeVariance));
  p.size0 = std::max(0.0, vary(config_.startSize, config_.startSizeVariance));
  p.size1 = std::max(0.0, vary(config_.endSize, config_.endSizeVariance));
  p.spin0 = vary(config_.startSpin, config_.startSpinVariance);
  p.spin1 = vary(config_.endSpin, config_.endSpinVariance);
  auto color = [this](const ColorF& c, const ColorF& v) {
    return ColorF{vary(c.r, v.r), vary(c.g, v.g), vary(c.b, v.b), vary(c.a, v.a)};
  };
  p.c0 = color(config_.startColor, config_.startColorVariance);
  p.c1 = color(config_.endColor, config_.endColorVariance);
  particles_.push_back(p);
}

// Expired particles go before new ones are emitted, which frees room under the limit. New ones are
// first moved by the next call, so they are drawn once at their starting point.
void ParticleSystem::advance(double dt) {
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity += config_.gravity * dt;
    p.pos += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (!emitting_) return;
  // Fractions are carried between frames: a rate of 6 with dt 0.25 gathers 1.5, which emits one
  // and keeps 0.5, and the next frame reaches 2 and emits two.
  emitCarry_ += config_.emissionRate * dt;
  while (emitCarry_ >= 1) {
    emitOne();
    emitCarry_ -= 1;
  }
  emitElapsed_ += dt;
  // Checked after emitting, so a duration of 0 still gives one frame's worth; a negative one goes
  // on until stopSystem.
  if (config_.duration >= 0 && emitElapsed_ >= config_.duration) emitting_ = false;
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) const {
  if (particles_.empty()) return;
  // Particles live in canvas space; whatever moves the whole scene (a transition sliding it in) moves them
  // too.
  AffineTransform natural = nodeToWorldTransform();
  // Multiplying by the inverse leaves only what was added on top of the node's usual place. If
  // world is natural moved 640 to the right, shift is that move, and a particle at x 100 is drawn
  // at 740. Without an inverse the particles are drawn where they are.
  AffineTransform shift = natural.isInvertible() ? world * natural.inverse() : AffineTransform::identity();
  std::vector<Vertex>& v = vertices_;  // kept between frames, so drawing allocates nothing
  v.clear();
  for (const auto& p : particles_) {
    double t = std::min(1.0, p.age / p.life);
    double half = lerp(p.size0, p.size1, t) / 2;
    double spin = lerp(p.spin0, p.spin1, t) * M_PI / 180.0;
    Color4B c{channel(lerp(p.c0.r, p.c1.r, t)), channel(lerp(p.c0.g, p.c1.g, t)),
              channel(lerp(p.c0.b, p.c1.b, t)), channel(lerp(p.c0.a, p.c1.a, t) * opacity / 255.0)};
    // Both already include half the side, so the corners are a square turned counter-clockwise by
    // spin. With spin 0 and half 8, bl is pos + (-8, -8) and tr is pos + (8, 8).
    double cs = std::cos(spin) * half, sn = std::sin(spin) * half;
    Vec2 bl = p.pos + Vec2{-cs + sn, -sn - cs}, br = p.pos + Vec2{cs + sn, sn - cs};
    Vec2 tl = p.pos + Vec2{-cs - sn, -sn + cs}, tr = p.pos + Vec2{cs - sn, sn + cs};
    bl = shift.apply(bl), br = shift.apply(br), tl = shift.apply(tl), tr = shift.apply(tr);
    // Two triangles share the edge from br to tl. The second texture coordinate is 0 at the top
    // and 1 at the bottom.
    v.push_back({bl, c, {0, 1}});
    v.push_back({br, c, {1, 1}});
    v.push_back({tl, c, {0, 0}});
    v.push_back({br, c, {1, 1}});
    v.push_back({tr, c, {1, 0}});
    v.push_back({tl, c, {0, 0}});
  }
  renderer.drawTriangles(texture_.get(), v, config_.blend);
}

}  // namespace eng
