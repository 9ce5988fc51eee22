#include "host/demo/DemoPlans.h"

namespace {

// Mini-games, played from the level that pushes them to its done button and back.
std::vector<DemoStep> toothPaste(const char* level) {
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

std::vector<DemoStep> coinGame(const char* level) {
  return {
      waitFor("the coin game").untilScene("Scene_Collect_Coin"),
      catchFalling("scc_coin.png", "scc_pot.png").untilShown("c_btn_next.png"),
      tap("c_btn_next.png").untilScene(level),
  };
}

std::vector<DemoStep> join(std::initializer_list<std::vector<DemoStep>> parts) {
  std::vector<DemoStep> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::vector<DemoStep> collectThings() {
  const char* self = "Scene_Collect_Things";
  return join({
      {tap("sct_btn_1.png").untilScene("Scene_ToothPaste")},
      toothPaste(self),
      {
          tap("sct_btn_2.png").untilShown("sct_brush_btn_2.png"),
          tap("sct_brush_btn_2.png").untilGone("sct_brush_btn_2.png"),
          tap("sct_btn_3.png").untilScene("Scene_Collect_Coin"),
      },
      coinGame(self),
      {
          tap("sct_btn_4.png").untilShown("sct_stone_1.png"),
          tap("sct_stone_1.png").untilGone("sct_stone_1.png"),
          tap("sct_stone_2.png").untilGone("sct_stone_2.png"),
          tap("sct_stone_3.png").untilGone("sct_stone_3.png"),
          tap("sct_stone_4.png").untilGone("sct_stone_4.png"),
          tap("c_btn_next.png").untilGone("c_btn_next.png"),
      },
  });
}

std::vector<DemoStep> wakeUp() {
  return {
      tap("sw_tool_1.png").untilShown("sdt_comb.png"),
      // Inside the hair of the close-up: its upper middle.
      rub("sdt_comb.png", "sdt_scatered_hairs.png", 300, 5.0)
          .over({0.2, 0.48, 0.6, 0.37})
          .untilGone("sw_scatered_hairs.png")
          .retryEvery(6),
      tap("sw_tool_2.png").untilShown("sw_yellow_teeth.png"),
      rub("sw_brush.png", "sw_yellow_teeth.png", 250, 4.0).untilGone("sw_yellow_teeth.png").retryEvery(5),
      tap("sw_tool_3.png").untilShown("sw_bottles.png"),
      drag("sw_bottle_2.png", "sw_bottle.png", {}, 1.0).untilGone("sw_bottles.png").retryEvery(6),
      tap("sw_bottle.png").untilGone("sw_bottle.png"),
      tap("sw_tool_4.png").untilShown("sss_stick_2.png"),
      tap("sss_stick_2.png").untilGone("sw_stick.png"),
      tap("sw_tool_5.png").untilShown("sw_bag.png"),
      // Each piece onto its outline, the second node showing the same picture.
      drag("sw_btn_1.png", "sw_btn_1.png").ontoThe(1).untilNear("sw_btn_1.png"),
      drag("sw_btn_2.png", "sw_btn_2.png").ontoThe(1).untilNear("sw_btn_2.png"),
      drag("sw_btn_3.png", "sw_btn_3.png").ontoThe(1).untilNear("sw_btn_3.png"),
      tap("c_btn_next.png").untilGone("c_btn_next.png"),
  };
}

std::vector<DemoStep> doctorTreatment() {
  return {
      // The scissors to the ropes, above and left of their middle, where they cross.
      drag("sdt_tool_1.png", "sdt_rope_1.png", {-70, 72}, 0.5).untilGone("sdt_rope_1.png").retryEvery(8),
      rub("sdt_tool_2.png", "sdt_dirt_1.png", 120, 2.0).untilShown("sdt_froth_1.png").retryEvery(3),
      rub("sdt_tool_2.png", "sdt_dirt_2.png", 120, 2.0).untilShown("sdt_froth_2.png").retryEvery(3),
      rub("sdt_tool_3.png", "sdt_froth_1.png", 300, 3.0).untilGone("sdt_froth_1.png").retryEvery(4),
      rub("sdt_tool_3.png", "sdt_froth_2.png", 300, 3.0).untilGone("sdt_froth_2.png").retryEvery(4),
      tap("sdt_tool_4.png").untilShown("sdt_comb.png"),
      rub("sdt_comb.png", "sdt_scatered_hairs.png", 300, 5.0)
          .over({0.2, 0.48, 0.6, 0.37})
          .untilShown("sdt_hairs_1.png")
          .retryEvery(6),
      // A free dress and free wings: the tools come back once each is put on.
      tap("sdt_btn_1.png").untilShown("sdt_btn_1_2.png"),
      tap("sdt_btn_1_2.png").untilShown("sdt_tool_1.png"),
      tap("sdt_btn_2.png").untilShown("sdt_btn_2_1.png"),
      tap("sdt_btn_2_1.png").untilShown("sdt_tool_1.png"),
      tap("c_btn_next.png").untilGone("c_btn_next.png"),
  };
}

std::vector<DemoStep> openHouse() {
  std::vector<DemoStep> steps;
  for (int spot = 1; spot <= 3; ++spot) {
    const std::string dirt = "soh_dirt_" + std::to_string(spot) + ".png";
    steps.push_back(rub("soh_cloth.png", dirt, 150, 2.5).untilGone(dirt).retryEvery(4));
  }
  steps.push_back(tap("soh_vass.png").untilShown("soh_btn_1.png"));
  // Each flower onto its faint place in the close-up, where it then shows in full.
  for (int flower = 1; flower <= 6; ++flower) {
    const std::string place = "soh_popUp_btn_" + std::to_string(flower) + ".png";
    steps.push_back(drag("soh_btn_" + std::to_string(flower) + ".png", place, {}, 0.5).untilNear(place));
  }
  steps.push_back(tap("soh_lock.png").untilShown("soh_key_btn_3.png"));
  steps.push_back(
      drag("soh_key_btn_3.png", "soh_lock_pop.png", {}, 0.6).untilShown("c_btn_next.png").retryEvery(8));
  steps.push_back(tap("c_btn_next.png").untilGone("c_btn_next.png"));
  return steps;
}

std::vector<DemoStep> sleeping() {
  // Her mouth, above the left of the pillow.
  const eng::Vec2 mouth{-100, 152};
  std::vector<DemoStep> steps = {
      drag("sss_toffee.png", "sss_pillow.png", mouth, 0.5)
          .whenStill("sss_toffee.png")
          .untilShown("sss_teeth.png")
          .retryEvery(4),
      drag("sss_teeth.png", "sss_pillow.png", mouth, 0.5)
          .whenStill("sss_teeth.png")
          .untilShown("c_arrow.png")
          .retryEvery(3),
      tap("sss_lamp_broken.png").untilShown("sss_lampBtn_1.png").retryEvery(3),
  };
  // Each piece from its button onto the faint lamp, which the last one mends.
  for (int piece = 1; piece <= 3; ++piece) {
    const std::string shape = "sss_lamp_" + std::to_string(piece) + ".png";
    DemoStep put = drag("sss_lampBtn_" + std::to_string(piece) + ".png", shape, {}, 0.5).retryEvery(3);
    steps.push_back(piece < 3 ? put.untilSolid(shape) : put.untilShown("sss_lamp.png"));
  }
  steps.push_back(waitFor("the lamp popup to close").untilGone("soh_bpop.png"));
  // The mended lamp back onto the table takes its arrow away.
  steps.push_back(tap("sss_lamp.png").untilGone("c_arrow.png"));
  steps.push_back(tap("sss_pillow.png").untilShown("sss_btn_1.png").retryEvery(3));
  steps.push_back(tap("sss_btn_2.png").untilShown("c_btn_next.png"));
  steps.push_back(tap("c_btn_next.png").untilGone("sss_stick1.png"));
  // A toy shows its outline once touched, and is taken again once it is home; each toy waits for the
  // one before to land on its outline.
  for (int toy = 1; toy <= 3; ++toy) {
    const std::string image = "sss_toy_" + std::to_string(toy) + ".png";
    DemoStep touch = tap(image).untilShown(image, 1).retryEvery(1.5);
    if (toy > 1) touch = touch.whenStill("sss_toy_" + std::to_string(toy - 1) + ".png");
    steps.push_back(touch);
    steps.push_back(drag(image, image, {}, 0.6).ontoThe(1).untilNear(image).retryEvery(1));
  }
  steps.push_back(tap("c_btn_next.png").untilGone("c_btn_next.png"));
  return steps;
}

}  // namespace

const std::vector<DemoPlan>& demoPlans() {
  static const std::vector<DemoPlan> plans = {
      {"Scene_Collect_Things", collectThings()},     {"Scene_WakeUp", wakeUp()},
      {"Scene_Doctor_Treatment", doctorTreatment()}, {"Scene_Open_House", openHouse()},
      {"Scene_Sleeping_Section", sleeping()},
  };
  return plans;
}

const DemoPlan* demoPlanFor(const std::string& scene) {
  for (const DemoPlan& p : demoPlans())
    if (scene == p.scene) return &p;
  return nullptr;
}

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

std::vector<DemoStep> levelComplete(bool next) {
  std::vector<DemoStep> steps{waitFor("the level-complete popup").untilShown("c_complete.png").within(20)};
  if (next) steps.push_back(tap("c_next.png").untilScene("Scene_Selection"));
  return steps;
}
