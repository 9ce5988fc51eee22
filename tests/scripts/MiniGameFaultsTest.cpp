// Faults a child met around the two mini-games, each played on the real program from the first level:
// the script of the row and what the trace must show.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/host/MiniJson.h"
#include "tests/support/RunProgram.h"

namespace fs = std::filesystem;

namespace {

// Level 0 from its first frame: the toothpaste played through, then its done button's place.
const char* const kToothPaste =
    "at 3.6 tap 120 128\n"
    "at 7.0 drag 0.6 30 100 500 320 380\n"
    "at 13.5 drag 0.6 30 490 648 320 380\n"
    "at 21.3 drag 0.6 30 520 768 320 380\n"
    "at 24.2 drag 0.6 30 170 748 320 380\n"
    "at 28.6 tap 170 448\n";
const char* const kToothPasteDone = "at 39.6 tap 520 968\n";
// The brush (its second colour), then the coin game with lane taps that follow the coins to a full bar.
const char* const kBrush =
    "at 40.5 tap 260 128\n"
    "at 41.5 tap 490 598\n";
const char* const kCoinGame =
    "at 43.2 tap 400 128\n"
    "at 45.15 tap 120 600\nat 48.35 tap 320 600\nat 50.75 tap 120 600\nat 52.95 tap 520 600\n"
    "at 54.75 tap 120 600\nat 57.55 tap 320 600\nat 59.75 tap 120 600\nat 62.15 tap 320 600\n"
    "at 64.75 tap 520 600\nat 65.75 tap 120 600\nat 71.35 tap 320 600\nat 72.75 tap 120 600\n"
    "at 74.55 tap 320 600\nat 75.75 tap 120 600\nat 76.15 tap 520 600\nat 76.75 tap 320 600\n"
    "at 78.75 tap 120 600\n";
const char* const kCoinGameDone = "at 82.0 tap 520 948\n";

struct Run {
  std::vector<test::Json> lines;

  std::vector<std::string> scenesFrom(double t) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l["ev"].s == "scene" && l["t"].n >= t - 1e-6)
        out.push_back(l["op"].s + " " + l["scene"].s + " " + std::to_string(static_cast<int>(l["depth"].n)));
    return out;
  }
  int soundsAt(const std::string& file, double t) const {
    int n = 0;
    for (const auto& l : lines)
      if (l["ev"].s == "sound" && l["file"].s == file && std::abs(l["t"].n - t) < 1e-3) ++n;
    return n;
  }
  const test::Json& lastTree() const {
    const test::Json* tree = nullptr;
    for (const auto& l : lines)
      if (l["ev"].s == "tree") tree = &l;
    if (!tree) throw std::runtime_error("no tree in the trace");
    return *tree;
  }
};

const test::Json* nodeEndingIn(const test::Json& tree, const std::string& tail) {
  for (const auto& n : tree["nodes"].items) {
    const std::string& p = n["path"].s;
    if (p.size() >= tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0) return &n;
  }
  return nullptr;
}

// Whether two tree boxes meet, the first grown by `grow` on every side.
bool boxesMeet(const test::Json& a, const test::Json& b, double growX = 0, double growY = 0) {
  const auto& p = a["box"];
  const auto& q = b["box"];
  return p[0].n - growX < q[0].n + q[2].n && q[0].n < p[0].n + p[2].n + growX &&
         p[1].n - growY < q[1].n + q[3].n && q[1].n < p[1].n + p[3].n + growY;
}

struct Fault {
  const char* name;
  std::string script;
  std::function<void(const Run&)> expect;
};

Run play(const Fault& f) {
  const fs::path dir = fs::temp_directory_path() /
                       ("fairyday-fault-" + std::string(f.name) + "-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  {
    std::ofstream script(dir / "play.txt");
    script << f.script;
  }
  auto result = test::runProgram(FAIRYDAY_PROGRAM,
                                 {"--headless", "--start", "Scene_Collect_Things", "--script",
                                  (dir / "play.txt").string(), "--trace", (dir / "trace.jsonl").string()},
                                 dir, {{"FAIRYDAY_ASSETS", FAIRYDAY_PACK}});
  EXPECT_EQ(result.status, 0) << result.err;
  Run r;
  std::ifstream in(dir / "trace.jsonl");
  for (std::string line; std::getline(in, line);) r.lines.push_back(test::Json::parse(line));
  fs::remove_all(dir);
  return r;
}

class MiniGameFault : public testing::TestWithParam<Fault> {};

TEST_P(MiniGameFault, PlaysAsTheChildMeantIt) { GetParam().expect(play(GetParam())); }

const Fault kFaults[] = {
    // The done tap asks for the pop first; the back key in the same frame still ends on Home alone.
    {"ToothPasteDoneAndBackInOneFrameGoHome",
     std::string(kToothPaste) + kToothPasteDone + "at 39.6 back\nat 41 quit\n",
     [](const Run& r) {
       EXPECT_EQ(r.scenesFrom(39.6),
                 (std::vector<std::string>{"pop Scene_Collect_Things 1", "replace Scene_Home 1"}));
       EXPECT_EQ(r.soundsAt("m_click.mp3", 39.6), 2) << "the done button and the back key";
     }},
    // The back key first: Home, and the done button in that frame is neither taken nor heard.
    {"ToothPasteBackThenDoneInOneFrameGoHomeOnce",
     std::string(kToothPaste) + "at 39.6 back\n" + kToothPasteDone + "at 41 quit\n",
     [](const Run& r) {
       EXPECT_EQ(r.scenesFrom(39.6), (std::vector<std::string>{"replace Scene_Home 1"}));
       EXPECT_EQ(r.soundsAt("m_click.mp3", 39.6), 1);
     }},
    {"CoinGameDoneAndBackInOneFrameGoHome",
     std::string(kToothPaste) + kToothPasteDone + kBrush + kCoinGame + kCoinGameDone +
         "at 82.0 back\nat 84 quit\n",
     [](const Run& r) {
       EXPECT_EQ(r.scenesFrom(82.0),
                 (std::vector<std::string>{"pop Scene_Collect_Things 1", "replace Scene_Home 1"}));
       EXPECT_EQ(r.soundsAt("m_click.mp3", 82.0), 2);
     }},
    // Seen at the end of the full bar: the done button clear of the title.
    {"CoinGameDoneButtonLeavesItsTitleClear",
     std::string(kToothPaste) + kToothPasteDone + kBrush + kCoinGame + "at 81.9 tree\nat 82 quit\n",
     [](const Run& r) {
       const test::Json& tree = r.lastTree();
       ASSERT_EQ(tree["scene"].s, "Scene_Collect_Coin");
       const test::Json* title = nodeEndingIn(tree, "/title");
       const test::Json* done = nodeEndingIn(tree, "/doneButton");
       ASSERT_TRUE(title && done);
       EXPECT_TRUE((*done)["visible"].b);
       // The title's plate, drawn under the label, reaches about this far beyond the label's box.
       EXPECT_FALSE(boxesMeet(*title, *done, 60, 12));
     }},
    // The sparkle of the chosen colour bursts on the brush (the canvas centre), not in the corner.
    {"ChosenBrushSparklesOnTheBrush",
     std::string(kToothPaste) + kToothPasteDone + kBrush + "at 41.6 tree\nat 42 quit\n",
     [](const Run& r) {
       const test::Json& tree = r.lastTree();
       ASSERT_EQ(tree["scene"].s, "Scene_Collect_Things");
       // The level's particle effects are the unnamed nodes with no picture and no size.
       int atBrush = 0, atCorner = 0;
       for (const auto& n : tree["nodes"].items) {
         const auto& b = n["box"];
         const std::string& path = n["path"].s;
         const bool named = !std::isdigit(static_cast<unsigned char>(path.back()));
         if (named || !n["image"].s.empty() || b[2].n != 0 || b[3].n != 0) continue;
         if (b[0].n == 320 && b[1].n == 548) ++atBrush;
         if (b[0].n == 0 && b[1].n == 0) ++atCorner;
       }
       EXPECT_GE(atBrush, 1);
       EXPECT_EQ(atCorner, 0);
       EXPECT_EQ(r.soundsAt("m_sparking.mp3", 41.5 + 1.0 / 60), 1);
     }},
};

INSTANTIATE_TEST_SUITE_P(Faults, MiniGameFault, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<Fault>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
