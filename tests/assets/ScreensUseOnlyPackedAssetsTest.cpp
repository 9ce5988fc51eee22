// Every screen, run for a while on the real asset pack, asks only for files the pack has.

#include <gtest/gtest.h>

#include "shell/SceneRegistry.h"
#include "tests/support/TestEngine.h"

namespace {

class EveryScreen : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryScreen, FindsAllItsFiles) {
  test::TestEngine t;
  t.useAssetPack();
  t.director().runWithScene(createSceneByName(GetParam()));
  t.run(12);
  std::vector<std::string> missing;
  for (const auto& e : t.events("missing")) missing.push_back(e.str("file"));
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryScreen, ::testing::ValuesIn(sceneNames()),
                         [](const auto& test) { return test.param; });

}  // namespace
