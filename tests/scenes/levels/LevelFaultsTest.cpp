// The level faults a child or a parent ran into, each played on the real program by a script of its
// own from the loading screen, with the sound behaviour read from the trace and the node tree.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/MiniJson.h"
#include "tests/support/RunProgram.h"

namespace fs = std::filesystem;

namespace {

// The Doctor treatment from the tray's arrival to the combed hair (the level is built at 7.0 s).
const char* const kDoctorTreatment =
    "at 11.0 drag 0.5 10 90 858 150 900\n"
    "at 11.6 tap 85 528\n"
    "at 12.5 drag 0.5 10 90 858 300 620\n"
    "at 14.0 tap 90 748\n"
    "at 19.2 drag 2 300 90 748 345 738 395 738 345 738 395 738 345 738 395 738 345 738 395 738 345 738 395 "
    "738 345 738 395 738 345 738 395 738 345 738 395 738 345 738 395 738 345 738 395 738 345 738 395 738 345 "
    "738 395 738 345 738 395 738 345 738 395 738 345 738 395 738\n"
    "at 22.0 drag 3 400 90 748 350 268 400 268 350 268 400 268 350 268 400 268 350 268 400 268 350 268 400 "
    "268 350 268 400 268 350 268 400 268 350 268 400 268 350 268 400 268 350 268 400 268 350 268 400 268 350 "
    "268 400 268 350 268 400 268 350 268 400 268 350 268 400 268\n"
    "at 26.2 tap 88 403\n"
    "at 26.5 drag 6 900 85 638 345 738 395 738 345 738 395 738 345 738 395 738 345 738 395 738 345 738 395 "
    "738 345 738 395 738 345 738 395 738 345 738 395 738 345 738 395 738 345 738 395 738 345 738 395 738 345 "
    "738 395 738 345 738 395 738 345 738 395 738 345 738 395 738 345 738 395 738 345 738 395 738 345 738 395 "
    "738 345 738 395 738 345 738 395 738 350 268 400 268 350 268 400 268 350 268 400 268 350 268 400 268 350 "
    "268 400 268 350 268 400 268 350 268 400 268 350 268 400 268 350 268 400 268 350 268 400 268 350 268 400 "
    "268 350 268 400 268 350 268 400 268 350 268 400 268 350 268 400 268 350 268 400 268 350 268 400 268 350 "
    "268 400 268 350 268 400 268 350 268 400 268\n"
    "at 33.2 tap 85 528\n"
    "at 33.4 tap 170 398\n"
    "at 35.2 drag 2 100 170 398 200 700 400 720 200 700 400 720 200 700 400 720 200 700 400 720 200 700 400 "
    "720 200 700 400 720 200 700 400 720 200 700 400 720 200 700 400 720 200 700 400 720\n"
    "at 37.6 drag 2 100 500 300 200 700 400 720 200 700 400 720 200 700 400 720 200 700 400 720 200 700 400 "
    "720 200 700 400 720 200 700 400 720 200 700 400 720 200 700 400 720 200 700 400 720\n";

// Sleeping from the fed toffee to the teddy on its outline, by way of the mended lamp and a stick.
const char* const kSleepingToTheTeddy =
    "at 19.2 drag 0.5 20 220 818 400 900\n"
    "at 20.3 tap 120 128\n"
    "at 20.6 drag 0.5 20 500 300 220 700\n"
    "at 24.0 drag 0.5 20 220 818 220 700\n"
    "at 26.0 tap 120 128\n"
    "at 26.2 tap 120 128\n"
    "at 26.5 tap 170 398\n"
    "at 27.8 drag 0.5 20 320 398 560 250\n"
    "at 28.8 drag 0.4 20 100 1000 320 708\n"
    "at 30.0 drag 0.4 20 170 398 320 708\n"
    "at 30.8 drag 0.3 20 320 708 200 300\n"
    "at 31.5 drag 0.4 20 470 398 320 708\n"
    "at 34.2 tap 210 560\n"
    "at 34.5 tap 140 128\n"
    "at 37.0 tap 210 560\n"
    "at 37.5 tap 320 398\n"
    "at 39.0 tap 460 398\n"
    "at 39.5 tap 180 398\n"
    "at 40.5 tap 520 78\n"
    "at 40.6 tap 520 78\n"
    "at 41.5 tap 320 398\n"
    "at 42.0 tap 560 668\n"
    "at 44.0 drag 0.5 20 560 668 300 600\n"
    "at 45.5 drag 0.5 20 560 668 80 938\n";

// The same, up to the mended lamp back on its table.
const char* const kSleepingLampBack =
    "at 19.2 drag 0.5 20 220 818 400 900\n"
    "at 20.3 tap 120 128\n"
    "at 20.6 drag 0.5 20 500 300 220 700\n"
    "at 24.0 drag 0.5 20 220 818 220 700\n"
    "at 26.0 tap 120 128\n"
    "at 26.2 tap 120 128\n"
    "at 26.5 tap 170 398\n"
    "at 27.8 drag 0.5 20 320 398 560 250\n"
    "at 28.8 drag 0.4 20 100 1000 320 708\n"
    "at 30.0 drag 0.4 20 170 398 320 708\n"
    "at 30.8 drag 0.3 20 320 708 200 300\n"
    "at 31.5 drag 0.4 20 470 398 320 708\n"
    "at 34.2 tap 210 560\n"
    "at 34.5 tap 140 128\n";

using Node = test::Json;

struct Played {
  std::vector<Node> lines;

  std::vector<double> sounds(const std::string& file) const {
    std::vector<double> out;
    for (const auto& l : lines)
      if (l["ev"].s == "sound" && l["file"].s == file) out.push_back(l["t"].n);
    return out;
  }
  bool soundNear(const std::string& file, double t) const {
    for (double s : sounds(file))
      if (s > t - 0.05 && s < t + 0.05) return true;
    return false;
  }
  // The node tree that the script's nth "tree" line wrote.
  const Node& tree(std::size_t nth) const {
    std::size_t seen = 0;
    for (const auto& l : lines)
      if (l["ev"].s == "tree" && seen++ == nth) return l;
    ADD_FAILURE() << "no tree " << nth;
    return lines.front();
  }
  static std::vector<const Node*> nodes(const Node& tree, const std::string& image) {
    std::vector<const Node*> out;
    for (const auto& n : tree["nodes"].items)
      if (n["image"].s == image) out.push_back(&n);
    return out;
  }
  static bool shown(const Node* n) { return (*n)["visible"].b; }
  static bool anyShown(const Node& tree, const std::string& prefix) {
    for (const auto& n : tree["nodes"].items)
      if (n["image"].s.rfind(prefix, 0) == 0 && n["visible"].b && n["sx"].n > 0) return true;
    return false;
  }
};

// Every shown button below a card lies inside the canvas and inside the card's drawn frame (in canvas
// points, the picture's transparent margin left out).
void expectButtonsInside(const Node& tree, const std::string& card, double x0, double y0, double x1,
                         double y1) {
  const auto cards = Played::nodes(tree, card);
  ASSERT_EQ(cards.size(), 1u) << card;
  const std::string path = (*cards.front())["path"].s + "/";
  int buttons = 0;
  for (const auto& n : tree["nodes"].items) {
    if (n["path"].s.rfind(path, 0) != 0 || n["image"].s.empty() || !n["visible"].b) continue;
    const auto& box = n["box"];
    const double left = box[0].n, bottom = box[1].n, right = left + box[2].n, top = bottom + box[3].n;
    EXPECT_GE(left, std::max(0.0, x0)) << n["image"].s;
    EXPECT_LE(right, std::min(640.0, x1)) << n["image"].s;
    EXPECT_GE(bottom, std::max(0.0, y0)) << n["image"].s;
    EXPECT_LE(top, std::min(1096.0, y1)) << n["image"].s;
    ++buttons;
  }
  EXPECT_GT(buttons, 0) << card;
}

void expectDoneHidden(const Node& tree) {
  for (const auto* done : Played::nodes(tree, "c_btn_next.png")) EXPECT_FALSE(Played::shown(done));
}

struct Fault {
  const char* name;
  int level;  // the store's "level": which level the loading screen opens
  std::string script;
  std::function<void(const Played&)> check;
};

void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

const std::vector<Fault>& faults() {
  static const std::vector<Fault> table = {
      {"storeAndPurchaseButtonsStayInsideTheirCards", 2,
       std::string(kDoctorTreatment) + "at 41.0 tap 88 403\n"  // the dresses
                                       "at 42.0 tap 90 288\n"  // the sixth, 100 coins: the purchase popup
                                       "at 43.2 tree\n"
                                       "at 43.3 tap 240 436\n"  // buy with 60: the coin store
                                       "at 45.0 tree\n"
                                       "at 45.2 tap 528 710\n"  // its close button, inside the card
                                       "at 46.0 tree\n",
       [](const Played& r) {
         expectButtonsInside(r.tree(0), "c_coin_bg.png", 140, 378, 500, 718);
         expectButtonsInside(r.tree(1), "c_store_bg.png", 48, 328, 592, 773);
         EXPECT_TRUE(r.soundNear("m_click.mp3", 45.2));
         EXPECT_FALSE(Played::shown(Played::nodes(r.tree(2), "c_store_bg.png").front()));
       }},
      {"theDonePressedWhileAnItemFliesEndsTheLevelOnce", 2,
       std::string(kDoctorTreatment) +
           "at 41.0 tap 88 403\n"  // the dresses
           "at 42.0 tap 90 858\n"  // the first, free
           "at 43.0 tap 90 288\n"  // the wings
           "at 44.0 tap 90 858\n"  // the first, free: the done button shows when they land
           "at 46.0 tap 88 403\n"  // the dresses again
           "at 47.0 tap 90 748\n"  // the second dress flies for 0.5 s
           "at 47.1 tap 525 78\n"  // done while it flies
           "at 49.0 tap 525 78\n"  // where the done button was: nothing
           "at 50.0 tree\n"
           "at 54.0 tree\n",
       [](const Played& r) {
         EXPECT_EQ(r.sounds("m_scene_done.mp3").size(), 1u);
         int interstitials = 0;
         for (const auto& l : r.lines)
           interstitials +=
               l["ev"].s == "ad" && l["op"].s == "show" && l["slot"].s == "gameover" && l["t"].n > 7;
         EXPECT_EQ(interstitials, 1);
         EXPECT_FALSE(r.soundNear("m_click.mp3", 49.0));
         expectDoneHidden(r.tree(0));
         expectDoneHidden(r.tree(1));
         // The dress that was flying is worn all the same.
         EXPECT_FALSE(Played::nodes(r.tree(0), "sdt_dress_2.png").empty());
         expectButtonsInside(r.tree(1), "c_complete.png", 28, 338, 612, 874);
       }},
      {"aLampTappedBeforeItFallsWaitsAndIsMendedForGood", 4,
       "at 9.0 tap 120 588\n"  // the lamp on its table before it falls: nothing
           + std::string(kSleepingLampBack) + "at 37.0 tree\n",
       [](const Played& r) {
         EXPECT_FALSE(r.soundNear("m_click.mp3", 9.0));
         EXPECT_TRUE(r.soundNear("m_click.mp3", 26.0));  // the broken lamp opens its popup
         const auto& tree = r.tree(0);
         const auto lamps = Played::nodes(tree, "sss_lamp.png");
         ASSERT_EQ(lamps.size(), 1u);
         EXPECT_TRUE(Played::shown(lamps.front()));
         EXPECT_EQ((*lamps.front())["x"].n, 90);
         EXPECT_EQ((*lamps.front())["y"].n, 588);
         for (const auto* broken : Played::nodes(tree, "sss_lamp_broken.png"))
           if ((*broken)["x"].n == 170) {
             EXPECT_FALSE(Played::shown(broken));
           }
       }},
      {"aToyFlickedOffItsOutlineIsAwayUntilPutBack", 4,
       std::string(kSleepingToTheTeddy) +
           "at 47.5 drag 0.2 2 80 938 400 500\n"    // the teddy flicked off its outline: home again
           "at 49.0 drag 0.5 20 560 548 180 948\n"  // the bunny
           "at 51.0 drag 0.5 20 480 548 280 958\n"  // the rocket
           "at 54.5 tree\n"
           "at 55.0 drag 0.5 20 560 668 80 938\n"  // the teddy back on its outline
           "at 58.0 tree\n",
       [](const Played& r) {
         expectDoneHidden(r.tree(0));
         const auto teddy = Played::nodes(r.tree(0), "sss_toy_1.png");
         ASSERT_FALSE(teddy.empty());
         EXPECT_EQ((*teddy.front())["x"].n, 560);
         bool shown = false;
         for (const auto* done : Played::nodes(r.tree(1), "c_btn_next.png")) shown |= Played::shown(done);
         EXPECT_TRUE(shown);
       }},
      {"thePadlockWaitsWhileTheVaseCloseUpIsUp", 3,
       "at 17.0 tap 130 198\n"  // the vase: its close-up
       "at 18.5 tap 300 748\n"  // the padlock over it: nothing
       "at 19.0 tree\n"
       "at 19.5 drag 0.5 20 300 398 320 708\n"  // where a key would be: the flower button there
       "at 21.0 tree\n",
       [](const Played& r) {
         EXPECT_FALSE(r.soundNear("m_click.mp3", 18.5));
         for (std::size_t t = 0; t < 2; ++t) {
           EXPECT_FALSE(Played::anyShown(r.tree(t), "soh_key_")) << t;
           EXPECT_FALSE(Played::shown(Played::nodes(r.tree(t), "soh_lock_pop.png").front())) << t;
         }
         EXPECT_TRUE(r.soundNear("m_click.mp3", 19.5));
       }},
      {"aVaseFilledAfterTheLockLeavesNoControlsAndNoArrowAtTheWindow", 3,
       "at 17.0 tap 300 748\n"                  // the padlock first
       "at 18.5 drag 0.6 20 460 398 320 708\n"  // the star key: the lock opens
       "at 19.5 tap 130 198\n"                  // the vase while the lock turns: nothing
       "at 24.0 tap 130 198\n"                  // the vase: its close-up
       "at 25.5 drag 0.5 20 115 398 320 708\n"
       "at 26.6 drag 0.5 20 197 398 320 708\n"
       "at 27.7 drag 0.5 20 279 398 320 708\n"
       "at 28.8 drag 0.5 20 361 398 320 708\n"
       "at 29.9 drag 0.5 20 443 398 320 708\n"
       "at 31.0 drag 0.5 20 525 398 320 708\n"  // full: the close-up shrinks
       "at 34.0 tree\n",
       [](const Played& r) {
         EXPECT_FALSE(r.soundNear("m_click.mp3", 19.5));
         const auto& tree = r.tree(0);
         EXPECT_FALSE(Played::anyShown(tree, "soh_btn_"));
         EXPECT_FALSE(Played::anyShown(tree, "soh_key_"));
         // The vase's arrow and the padlock's are gone; none points at the open window.
         const auto arrows = Played::nodes(tree, "c_arrow.png");
         ASSERT_EQ(arrows.size(), 3u);
         EXPECT_FALSE(Played::shown(arrows[0]));
         EXPECT_FALSE(Played::shown(arrows[1]));
         EXPECT_FALSE(Played::nodes(tree, "soh_vase.png").empty());
         EXPECT_FALSE(Played::nodes(tree, "soh_window_1.png").empty());
       }},
      {"theDoneButtonUnderAPurchaseAnswersWrong", 2,
       std::string(kDoctorTreatment) +
           "at 41.0 tap 88 403\n"
           "at 42.0 tap 90 858\n"
           "at 43.0 tap 90 288\n"
           "at 44.0 tap 90 858\n"  // dressed: the done button shows
           "at 46.0 tap 88 403\n"
           "at 47.0 tap 90 288\n"   // the sixth dress: the purchase popup
           "at 48.5 tap 525 78\n"   // done under it: the wrong sound, the level goes on
           "at 49.0 tap 400 436\n"  // cancel
           "at 50.0 tap 525 78\n"   // done: the outro
           "at 54.0 tree\n",
       [](const Played& r) {
         EXPECT_TRUE(r.soundNear("m_wrong.mp3", 48.5));
         const auto done = r.sounds("m_scene_done.mp3");
         ASSERT_EQ(done.size(), 1u);
         EXPECT_GT(done.front(), 50.0);
       }},
  };
  return table;
}

class LevelFault : public testing::TestWithParam<Fault> {
 protected:
  void SetUp() override {
    static int n = 0;
    dir = fs::temp_directory_path() /
          ("fairyday-fault-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  Played play(const Fault& f) {
    const std::string store = (dir / "progress.db").string();
    EXPECT_EQ(
        test::runProgram(FAIRYDAY_STORE_TOOL, {"--store", store, "set", "level", std::to_string(f.level)})
            .status,
        0);
    const fs::path script = dir / "script.txt";
    std::ofstream(script) << f.script << "at " << lastTime(f.script) + 1.0 << " quit\n";
    auto result = test::runProgram(FAIRYDAY_PROGRAM,
                                   {"--headless", "--start", "Scene_Loading", "--script", script.string(),
                                    "--trace", (dir / "trace.jsonl").string(), "--store", store},
                                   dir, {{"FAIRYDAY_ASSETS", FAIRYDAY_PACK}});
    EXPECT_EQ(result.status, 0) << result.err;
    Played r;
    std::ifstream in(dir / "trace.jsonl");
    for (std::string line; std::getline(in, line);) r.lines.push_back(Node::parse(line));
    return r;
  }
  static double lastTime(const std::string& script) {
    double last = 0;
    std::istringstream in(script);
    for (std::string at, time; in >> at;)
      if (at == "at" && in >> time) last = std::max(last, std::stod(time));
    return last;
  }
  fs::path dir;
};

TEST_P(LevelFault, ThePlayThroughShowsTheSoundBehaviour) {
  const Played r = play(GetParam());
  ASSERT_FALSE(r.lines.empty());
  GetParam().check(r);
}

INSTANTIATE_TEST_SUITE_P(Faults, LevelFault, testing::ValuesIn(faults()),
                         [](const testing::TestParamInfo<Fault>& i) { return std::string(i.param.name); });

}  // namespace
