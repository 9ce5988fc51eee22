/*
 * Turns rubbing moves inside one node's box into opacity steps on several groups of nodes, until
 * all groups are through together.
 */
#include "scenes/levels/kit/RubFade.h"

#include "engine/core/Rect.h"
#include "engine/scene/Node.h"
#include "scenes/levels/kit/RubCounter.h"

RubFade::RubFade(Settings settings) : settings_(std::move(settings)) {
  for (const Fade& f : settings_.fades) values_.push_back(f.from);
}

void RubFade::rub(eng::Vec2 p) {
  if (faded_ || !settings_.area || !settings_.area->boundingBox().contains(p)) return;
  if (settings_.onRub) settings_.onRub();
  if (settings_.counter) settings_.counter->count();
  bool through = true;
  for (std::size_t i = 0; i < values_.size(); ++i) {
    const Fade& f = settings_.fades[i];
    values_[i] += f.step;
    for (eng::Node* n : f.nodes) n->setOpacity(values_[i]);
    // The step's sign picks the comparison: from 255 by -5, a limit of 100 is reached on the 31st
    // rub.
    through = through && (f.step > 0 ? values_[i] >= f.limit : values_[i] <= f.limit);
  }
  if (!through) return;
  // Set before onFaded, so a rub made from that call-back returns at once.
  faded_ = true;
  for (std::size_t i = 0; i < values_.size(); ++i)
    for (eng::Node* n : settings_.fades[i].nodes) n->setOpacity(settings_.fades[i].snap);
  if (settings_.onFaded) settings_.onFaded();
}
