/*
 * Keeps one process-wide table of factories indexed by screen id, so a scene can be built at once,
 * or by a maker called later, from the id alone.
 */
#include "defs/Screens.h"

#include <vector>

#include "engine/scene/Scene.h"

namespace {
std::vector<ScreenFactory>& factories() {
  static std::vector<ScreenFactory> table;
  return table;
}
}  // namespace

void registerScreen(ScreenId id, ScreenFactory factory) {
  const auto at = static_cast<std::size_t>(id);
  if (factories().size() <= at) factories().resize(at + 1);
  factories()[at] = factory;
}

std::unique_ptr<eng::Scene> createScreen(ScreenId id) {
  const auto at = static_cast<std::size_t>(id);
  // An id past the table's end and a gap left by resize both give null here, so neither is called.
  ScreenFactory f = at < factories().size() ? factories()[at] : nullptr;
  return f ? f() : nullptr;
}

eng::SceneMaker screen(ScreenId id) {
  return [id] { return createScreen(id); };
}
