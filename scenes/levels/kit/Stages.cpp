#include "scenes/levels/kit/Stages.h"

Stage& Stages::add(Stage::Settings settings) {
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

bool Stages::carrying() const {
  for (const Stage& s : stages_)
    if (s.taken()) return true;
  return false;
}

const Stage* Stages::leader(const eng::Rect& reach) const {
  for (const Stage& s : stages_)
    if (s.taken()) return s.leadsOn(reach) ? &s : nullptr;
  if (busy_) return nullptr;
  for (const Stage& s : stages_)
    if (s.leadsOn(reach)) return &s;
  return nullptr;
}

std::optional<eng::Vec2> Stages::leadsOn(const eng::Rect& reach) const {
  const Stage* s = leader(reach);
  return s ? s->leadsOn(reach) : std::nullopt;
}
