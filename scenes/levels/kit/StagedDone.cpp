/*
 * Runs the step picked by a stage counter, doing nothing further for an out-of-range stage or an
 * empty step.
 */
#include "scenes/levels/kit/StagedDone.h"

#include "engine/scene/Node.h"

void StagedDone::press() {
  button_->setVisible(false);
  if (*stage_ < 0 || *stage_ >= static_cast<int>(byStage_.size())) return;
  if (const auto& step = byStage_[static_cast<std::size_t>(*stage_)]) step();
}
