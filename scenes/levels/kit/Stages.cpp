/*
 * Builds a level's stages and passes touches and questions on to them, each stage deciding by its
 * own flags whether to answer.
 */
#include "scenes/levels/kit/Stages.h"

Stage& Stages::add(Stage::Settings settings) {
  // A deque does not move its elements when it grows at the end, so the reference returned and the
  // pointers held by the rules stay good.
  Stage& stage = stages_.emplace_back(std::move(settings), &busy_, award_, this);
  stage.addTo(touches_);
  return stage;
}

const Stage* Stages::find(std::string_view name) const {
  for (const Stage& s : stages_)
    if (name == s.name()) return &s;
  return nullptr;
}

bool Stages::closeUpOver(const Stage& stage) const {
  for (const Stage& s : stages_)
    if (&s != &stage && s.closeUpShown()) return true;
  return false;
}

void Stages::moved(eng::Vec2 p) {
  for (Stage& s : stages_) s.moved(p);
}

void Stages::released() {
  for (Stage& s : stages_) s.released();
}

bool Stages::carrying() const {
  for (const Stage& s : stages_)
    if (s.taken()) return true;
  return false;
}

std::optional<Lead> Stages::lead(const eng::Rect& reach) const {
  // Asked before the busy check, because taking the tool may itself have set the busy flag.
  for (const Stage& s : stages_)
    if (s.taken()) return s.lead(reach);
  if (busy_) return std::nullopt;
  for (const Stage& s : stages_)
    if (auto l = s.lead(reach)) return l;
  return std::nullopt;
}
