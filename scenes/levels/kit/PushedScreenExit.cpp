/*
 * Swaps the whole scene stack for Home, changing the director's caller scene for that one request
 * if needed and restoring it afterwards.
 */
#include "scenes/levels/kit/PushedScreenExit.h"

#include "defs/Screens.h"
#include "engine/Engine.h"

void PushedScreenExit::toHome(bool popAsked) {
  eng::Director& director = eng::engine().director();
  eng::Scene* caller = director.callerScene();
  const auto& stack = director.stack();
  if (popAsked && stack.size() >= 2) director.setCallerScene(stack[stack.size() - 2].get());
  director.replaceStack(screen(ScreenId::Home), eng::Transition::fade(1.0));
  director.setCallerScene(caller);
}
