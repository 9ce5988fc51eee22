/*
 * Builds the step lists that carry the demo between screens and through the mini-games a level
 * pushes. Each list is plain data, made by chaining calls that return a changed copy of a step, so
 * nothing is touched on screen here. The order matters: a step's awaited picture or scene is what
 * makes the next step possible.
 */
#include "host/demo/DemoPlans.h"

namespace {

// Mini-games, played from the level that pushes them to its done button and back.
std::vector<DemoStep> toothPaste(const std::string& level) {
  // The oil and test tube count as poured once their pictures are gone, while the mint and clove
  // stay on screen and count once they lie near the bowl. The spoon is given 4 seconds instead of
  // the default 2.5 before it is tapped again.
  return {
      waitFor("the toothpaste game").untilScene("Scene_ToothPaste"),
      drag("stp_oil.png", "stp_bowl_front.png").untilGone("stp_oil.png"),
      drag("stp_testTube.png", "stp_bowl_front.png").untilGone("stp_testTube.png"),
      drag("stp_mint.png", "stp_bowl_front.png").untilNear("stp_mint.png"),
      drag("stp_clove.png", "stp_bowl_front.png").untilNear("stp_clove.png"),
      tap("stp_spoon.png").untilShown("c_btn_next.png").retryEvery(4),
      tap("c_btn_next.png").untilScene(level),
  };
}

std::vector<DemoStep> coinGame(const std::string& level) {
  return {
      waitFor("the coin game").untilScene("Scene_Collect_Coin"),
      catchFalling("scc_coin.png", "scc_pot.png").untilShown("c_btn_next.png"),
      tap("c_btn_next.png").untilScene(level),
  };
}

}  // namespace

std::vector<DemoStep> pushedScreenSteps(const std::string& scene, const std::string& level) {
  if (scene == "Scene_ToothPaste") return toothPaste(level);
  if (scene == "Scene_Collect_Coin") return coinGame(level);
  return {};
}

std::vector<DemoStep> pushedScreensSteps(const std::string& level) {
  std::vector<DemoStep> out = toothPaste(level);
  for (const DemoStep& s : coinGame(level)) out.push_back(s);
  return out;
}

// Steps marked with a scene are passed over elsewhere, so one list serves both ways. From the
// daily bonus, collecting leads to the selection and both age pad steps are then skipped.
std::vector<DemoStep> homeToSelection() {
  return {
      waitFor("Home").untilScene("Scene_Home"),
      tap("sh_btn_play.png").untilGone("sh_btn_play.png"),
      waitFor("the daily bonus or the age pad").untilShown("sa_bg.jpg"),
      tap("c_btn_collect.png").untilScene("Scene_Selection").on("Scene_DailyBonus"),
      // A tap during the fade from Home is not taken: it is done once the number shows in its slot.
      tap("sa_1.png").untilShown("sa_1.png", 1).retryEvery(1.5).on("Scene_Age"),
      tap("sa_arrow.png").untilScene("Scene_Selection").on("Scene_Age"),
  };
}

std::vector<DemoStep> selectionToLevel(const std::string& button, const std::string& scene) {
  return {
      waitFor("the selection").untilScene("Scene_Selection"),
      tap(button).untilScene("Scene_Loading"),
      waitFor("the level to load").untilScene(scene).within(20),
  };
}

// Without `next` the list ends with the popup still up.
std::vector<DemoStep> levelComplete(bool next) {
  std::vector<DemoStep> steps{waitFor("the level-complete popup").untilShown("c_complete.png").within(20)};
  if (next) steps.push_back(tap("c_next.png").untilScene("Scene_Selection"));
  return steps;
}
