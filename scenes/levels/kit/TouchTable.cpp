/*
 * Runs each rule whose area, own condition and the shared busy flag allow it.
 */
#include "scenes/levels/kit/TouchTable.h"

#include "effects/playSoundEffect.h"

std::vector<const char*> TouchTable::began(eng::Vec2 p) {
  std::vector<const char*> acted;
  for (const TouchRule& rule : rules_) {
    if (*busy_ || !rule.where.contains(p) || (rule.ready && !rule.ready())) continue;
    // Set before the action, so an action that ends at once can clear it again.
    if (rule.setsBusy) *busy_ = true;
    if (rule.click) playSoundEffect("m_click.mp3");
    if (rule.action) rule.action();
    acted.push_back(rule.name);
  }
  return acted;
}
