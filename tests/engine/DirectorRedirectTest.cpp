// Waiting changes of screen redirected to one scene (the day's end): whatever the running scene asked
// for, its scene comes instead, alone on the stack; an end stays an end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Transition.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestEngine.h"

namespace {

std::unique_ptr<eng::Scene> named(const char* name) {
  auto s = eng::Scene::create();
  s->setName(name);
  return s;
}

struct RedirectCase {
  const char* name;
  bool pushedGame;   // a mini-game over the level before the request
  const char* asks;  // replace, push, pop, end, replace+end or nothing
  bool redirected;
  std::vector<std::string> stack;  // afterwards, bottom to top
  bool ended;
};

class DirectorRedirect : public testing::TestWithParam<RedirectCase> {};

TEST_P(DirectorRedirect, TheWaitingChangeGoesToTheRedirectAloneAndAnEndStays) {
  const RedirectCase& c = GetParam();
  test::TestEngine t;
  eng::Director& d = t.director();
  d.runWithScene(named("Level"));
  t.frame();
  if (c.pushedGame) {
    d.pushScene(named("Game"));
    t.frame();
  }
  const std::string asks = c.asks;
  if (asks.starts_with("replace")) d.replaceScene([] { return named("Next"); });
  if (asks == "push") d.pushScene([] { return named("Next"); });
  if (asks == "pop") d.popScene();
  if (asks.ends_with("end")) d.end();
  int built = 0;
  EXPECT_EQ(d.redirectRequests([&built] {
    ++built;
    return named("Night");
  }),
            c.redirected);
  t.frame();
  std::vector<std::string> stack;
  for (const auto& s : d.stack()) stack.push_back(s->name());
  EXPECT_EQ(d.hasEnded(), c.ended);
  if (!c.ended) {
    EXPECT_EQ(stack, c.stack);
  }
  EXPECT_EQ(built, c.redirected && !c.ended ? 1 : 0);
}

const RedirectCase kRedirectCases[] = {
    {"AReplaceGoesToBed", false, "replace", true, {"Night"}, false},
    {"APushGoesToBedAlone", false, "push", true, {"Night"}, false},
    {"APopFromAMiniGameGoesToBedAlone", true, "pop", true, {"Night"}, false},
    {"AnEndStaysAnEnd", false, "end", false, {}, true},
    // As without the redirect: the end asked for by a scene that has left counts no more.
    {"AChangeThenAnEndOfTheSceneThatLeft", false, "replace+end", true, {"Night"}, false},
    {"NothingAskedNothingChanges", true, "nothing", false, {"Level", "Game"}, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, DirectorRedirect, testing::ValuesIn(kRedirectCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
