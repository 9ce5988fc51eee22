#include "scenes/levels/kit/Stages.h"

Stage& Stages::add(Stage::Settings settings) {
  Stage& stage = stages_.emplace_back(std::move(settings), &busy_, award_);
  stage.addTo(touches_);
  return stage;
}

const Stage* Stages::find(std::string_view name) const {
  for (const Stage& s : stages_)
    if (name == s.name()) return &s;
  return nullptr;
}
