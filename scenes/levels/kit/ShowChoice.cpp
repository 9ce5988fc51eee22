/*
 * Adds touch rules that pair buttons and pictures by index, so there must be at least as many
 * pictures as buttons.
 */
#include "scenes/levels/kit/ShowChoice.h"

#include "engine/scene/Sprite.h"

void ShowChoice::addTo(TouchTable& table, const Settings& settings) {
  for (std::size_t i = 0; i < settings.buttons.size(); ++i) {
    eng::Sprite* picture = settings.pictures[i];
    // The action holds its own copies, so it does not depend on the settings when the tap comes.
    table.add({settings.name, HitArea::fresh(settings.buttons[i]), settings.ready,
               [picture, i, onChosen = settings.onChosen] {
                 picture->setVisible(true);
                 if (onChosen) onChosen(static_cast<int>(i));
               }});
  }
}
