/*
 * Maps screen ids to factory functions through one table, so an id has to be registered before
 * createScreen can build it.
 */
#include "defs/Screens.h"

#include "engine/scene/Scene.h"

namespace {
std::array<ScreenFactory, kScreenCount>& factories() {
  // Zero-initialised on first use, so unregistered ids hold null.
  static std::array<ScreenFactory, kScreenCount> table{};
  return table;
}
}  // namespace

void registerScreen(ScreenId id, ScreenFactory factory) { factories()[static_cast<int>(id)] = factory; }

std::unique_ptr<eng::Scene> createScreen(ScreenId id) {
  ScreenFactory f = factories()[static_cast<int>(id)];
  return f ? f() : nullptr;
}

eng::SceneMaker screen(ScreenId id) {
  return [id] { return createScreen(id); };
}
