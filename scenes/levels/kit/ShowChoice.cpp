#include "scenes/levels/kit/ShowChoice.h"

#include "engine/scene/Sprite.h"

void ShowChoice::addTo(TouchTable& table, const Spec& spec) {
  for (std::size_t i = 0; i < spec.buttons.size(); ++i) {
    eng::Sprite* picture = spec.pictures[i];
    table.add(
        {spec.name, HitArea::fresh(spec.buttons[i]), spec.ready, [picture, i, onChosen = spec.onChosen] {
           picture->setVisible(true);
           if (onChosen) onChosen(static_cast<int>(i));
         }});
  }
}
