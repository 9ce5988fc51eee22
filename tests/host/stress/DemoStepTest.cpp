// What a demo step waits for, read from the nodes on screen: a piece that fills in its faint outline,
// and a second node showing a picture a first already shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/demo/DemoStep.h"
#include "host/demo/ScreenNodes.h"

namespace {

// Builds a 140 by 200 sprite whose first member stays null, so that untilHolds can be tried
// without a running scene. Opacity 255 is fully drawn; 50 and 100 play the faint outline.
ScreenNode node(const char* image, int opacity, double x = 250) {
  return {nullptr, image, "Sprite", eng::Rect(x, 600, 140, 200), opacity};
}

struct Case {
  const char* name;
  DemoStep step;
  std::vector<ScreenNode> nodes;
  bool holds;
};

class UntilCase : public ::testing::TestWithParam<Case> {};

TEST_P(UntilCase, HoldsOnlyForWhatItNames) {
  const Case& c = GetParam();
  std::string why;
  EXPECT_EQ(untilHolds(c.step, c.nodes, "Scene_Sleeping_Section", &why), c.holds) << why;
  // A step that is still waiting must also explain itself: the reason written to `why` has to
  // contain the step's own `what`.
  if (!c.holds) {
    EXPECT_NE(why.find(c.step.what), std::string::npos) << why;
  }
}

// One faint node is enough to keep this waiting: opacities 255 and 50 together fail, 255 alone
// passes, and no node with the picture fails too.
const DemoStep kSolid = waitFor("the piece").untilSolid("sss_lamp_1.png");
// The 1 counts from zero, so a second node must show the picture; its opacity of 100 does not
// matter.
const DemoStep kSecond = waitFor("the outline").untilShown("sss_toy_1.png", 1);

INSTANTIATE_TEST_SUITE_P(
    Demo, UntilCase,
    ::testing::Values(Case{"OnlyTheFaintOutline", kSolid, {node("sss_lamp_1.png", 50)}, false},
                      Case{"PieceOverItsOutline",
                           kSolid,
                           {node("sss_lamp_1.png", 255, 100), node("sss_lamp_1.png", 50)},
                           false},
                      Case{"ThePieceInFull", kSolid, {node("sss_lamp_1.png", 255)}, true},
                      Case{"NothingShowsIt", kSolid, {node("sss_lamp_2.png", 255)}, false},
                      Case{"OneToyAlone", kSecond, {node("sss_toy_1.png", 255)}, false},
                      Case{"ToyAndItsOutline",
                           kSecond,
                           {node("sss_toy_1.png", 255), node("sss_toy_1.png", 100, 40)},
                           true}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
