// Collect Things played on the real program from the loading screen to the level-complete popup, and
// each result button's route.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "tests/host/MiniJson.h"
#include "tests/support/RunProgram.h"

namespace fs = std::filesystem;

namespace {

// What one run of the program left behind: its trace, one parsed JSON object per line in file
// order, and its working folder. play() doesn't delete the folder, so a test can still look at the
// screenshots in it and must remove it itself.
struct GameRun {
  fs::path dir;
  std::vector<test::Json> lines;

  // Each scene event becomes "op scene", in trace order, so a test compares the whole navigation
  // as one list.
  std::vector<std::string> scenes() const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l["ev"].s == "scene") out.push_back(l["op"].s + " " + l["scene"].s);
    return out;
  }
  // Times come back in trace order, so an index counts occurrences. Lines without the field are
  // skipped before it is read.
  std::vector<double> timesOf(const std::string& ev, const std::string& field,
                              const std::string& value) const {
    std::vector<double> out;
    for (const auto& l : lines)
      if (l["ev"].s == ev && l.has(field) && l[field].s == value) out.push_back(l["t"].n);
    return out;
  }
  const test::Json* lastTree() const {
    const test::Json* tree = nullptr;
    for (const auto& l : lines)
      if (l["ev"].s == "tree") tree = &l;
    return tree;
  }
};

// Runs the program to its end and reads the trace afterwards. The folder name carries the process
// id, so parallel test processes don't share a store. A bad exit status is recorded without
// stopping, and the lines written so far are still returned.
GameRun play(const fs::path& script, const std::string& name) {
  GameRun r;
  r.dir = fs::temp_directory_path() / ("fairyday-" + name + "-" + std::to_string(::getpid()));
  fs::create_directories(r.dir);
  auto result =
      test::runProgram(FAIRYDAY_PROGRAM,
                       {"--headless", "--start", "Scene_Loading", "--script", script.string(), "--trace",
                        (r.dir / "trace.jsonl").string(), "--store", (r.dir / "progress.db").string()},
                       r.dir, {{"FAIRYDAY_ASSETS", FAIRYDAY_PACK}});
  EXPECT_EQ(result.status, 0) << result.err;
  std::ifstream in(r.dir / "trace.jsonl");
  for (std::string line; std::getline(in, line);) r.lines.push_back(test::Json::parse(line));
  return r;
}

// The size check returns before any index is used, but it leaves only this helper: the calling
// test goes on.
void expectTimes(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.02) << "entry " << i;
}

TEST(CollectThingsPlaythrough, AChildPlaysItThroughToTheCompletePopupAndAgain) {
  GameRun r = play(fs::path(FAIRYDAY_SCRIPTS) / "collect_things_playthrough.txt", "collect-things");
  EXPECT_EQ(r.scenes(), (std::vector<std::string>{"run Scene_Loading", "replace Scene_Collect_Things",
                                                  "push Scene_ToothPaste", "pop Scene_Collect_Things",
                                                  "push Scene_Collect_Coin", "pop Scene_Collect_Things",
                                                  "replace Scene_Collect_Things"}));
  // One click per accepted tap: the taps out of order, twice or while something moves make none.
  expectTimes(r.timesOf("sound", "file", "m_click.mp3"),
              {10.6, 14.0, 20.5, 27.0, 28.3, 31.2, 35.6,  46.6,  47.5,  48.5,  50.2,
               89.0, 89.4, 90.3, 93.0, 95.6, 98.3, 101.0, 104.6, 111.6, 112.4, 113.2});
  // The toothpaste pays 3 coins a step, each stored at once: 15 in "coin" on a fresh store.
  std::vector<int> paid;
  for (const auto& l : r.lines)
    if (l["ev"].s == "store" && l["key"].s == "coin") paid.push_back(static_cast<int>(l["value"].n));
  // Guards the five-element range below. Later coin writes are allowed as long as the last one
  // still says 15.
  ASSERT_GE(paid.size(), 5u);
  EXPECT_EQ(std::vector<int>(paid.begin(), paid.begin() + 5), (std::vector<int>{3, 6, 9, 12, 15}));
  EXPECT_EQ(paid.back(), 15);
  // The coin game ends after twenty catches, before its done button is pressed.
  auto drops = r.timesOf("sound", "file", "m_drop.mp3");
  ASSERT_GE(drops.size(), 20u);
  // Index 19 is the twentieth catch. It has to come more than half a second before the tap at
  // 89.0: 88.4 passes, 88.6 doesn't.
  EXPECT_LT(drops[19] + 0.5, 89.0);
  // Five stones ground (the first place twice), each with its press 2 s after the tap.
  auto pops = r.timesOf("sound", "file", "m_popUp.mp3");
  // The taps at 90.3, 93.0, 95.6, 98.3 and 101.0, each plus 2 s. Exactly one pop must fall within
  // 0.02 s of each; pops at other times don't matter.
  for (double t : {92.3, 95.0, 97.6, 100.3, 103.0})
    EXPECT_EQ(std::count_if(pops.begin(), pops.end(), [t](double p) { return std::abs(p - t) < 0.02; }), 1)
        << t;
  // The outro takes 1.6 s; the interstitial is asked for 0.6 s into the fanfare.
  auto fanfare = r.timesOf("sound", "file", "m_scene_done.mp3");
  ASSERT_EQ(fanfare.size(), 1u);
  // The done button is tapped at 104.6, so the fanfare is due at 106.2 and the interstitial
  // request at about 106.8.
  EXPECT_NEAR(fanfare[0], 104.6 + 1.6, 0.05);
  auto shows = r.timesOf("ad", "slot", "gameover");
  EXPECT_TRUE(std::any_of(shows.begin(), shows.end(),
                          [&](double t) { return std::abs(t - fanfare[0] - 0.6) < 0.02; }));
  // Rate and more games leave the popup where it is; the store pages were asked for.
  std::size_t urls = 0;
  for (const auto& l : r.lines) urls += l["ev"].s == "url";
  EXPECT_EQ(urls, 2u);

  const test::Json* popupTree = nullptr;
  // Only the first tree counts. The pointer stays good because r.lines no longer changes.
  for (const auto& l : r.lines)
    if (l["ev"].s == "tree" && !popupTree) popupTree = &l;
  ASSERT_NE(popupTree, nullptr);
  bool popupShown = false;
  // Exact position and scale 1, so a popup still moving or growing when the tree is taken fails.
  for (const auto& n : (*popupTree)["nodes"].items)
    if (n["image"].s == "c_complete.png")
      popupShown = n["visible"].b && n["x"].n == 320 && n["y"].n == 548 && n["sx"].n == 1;
  EXPECT_TRUE(popupShown);

  for (const auto& l : r.lines)
    if (l["ev"].s == "missing") ADD_FAILURE() << "missing " << l["file"].s;
  // file_size throws when a picture was never written, which also fails the test.
  for (const char* shot : {"ct_loading.png", "ct_tray.png", "ct_toothpaste_oil.png", "ct_toothpaste.png",
                           "ct_brush.png", "ct_coin_game.png", "ct_coin_game_full.png", "ct_grinder.png",
                           "ct_done.png", "ct_complete.png", "ct_again.png"})
    EXPECT_GT(fs::file_size(r.dir / shot), 10000u) << shot;
  fs::remove_all(r.dir);
}

// The play-through's taps and drags up to the level's done button, then one result button.
std::string quickPlay(double x, double y) {
  std::ifstream in(fs::path(FAIRYDAY_SCRIPTS) / "collect_things_playthrough.txt");
  std::string s;
  for (std::string line; std::getline(in, line);) {
    // Keeps only timed input: comments, blank lines, screenshots and tree dumps are dropped.
    if (line.rfind("at ", 0) != 0 || line.find(" shot ") != std::string::npos ||
        line.find(" tree") != std::string::npos)
      continue;
    // stod reads the number after "at " and stops at the space. The tap at 104.6 itself is kept
    // and the first later line ends the loop, which relies on the script being in time order.
    if (std::stod(line.substr(3)) > 104.6) break;
    s += line + "\n";
  }
  s += "at 111.6 tap " + std::to_string(x) + " " + std::to_string(y) + "\nat 113.0 quit\n";
  return s;
}

TEST(CollectThingsPlaythrough, EachResultButtonLeadsWhereItShould) {
  const struct {
    const char* button;
    double x, y;
    const char* to;
  } cases[] = {
      {"home", 220, 583, "Scene_Home"},
      {"play again", 460, 583, "Scene_Collect_Things"},
      {"next", 320, 430, "Scene_Selection"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    fs::path script = fs::temp_directory_path() / ("fairyday-route-" + std::to_string(::getpid()) + ".txt");
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the program opens it.
    std::ofstream(script) << quickPlay(c.x, c.y);
    GameRun r = play(script, "route");
    auto scenes = r.scenes();
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back(), std::string("replace ") + c.to);
    EXPECT_EQ(r.timesOf("sound", "file", "m_scene_done.mp3").size(), 1u);
    // The last scene event itself, by reference into r.lines. The explicit return type keeps the
    // lambda from returning a copy.
    const auto& last = [&]() -> const test::Json& {
      for (auto it = r.lines.rbegin(); it != r.lines.rend(); ++it)
        if ((*it)["ev"].s == "scene") return *it;
      return r.lines.back();
    }();
    // Depth 1 means the new scene stands alone on the stack, with no level left under it.
    EXPECT_EQ(last["depth"].n, 1);
    EXPECT_NEAR(last["t"].n, 111.6, 0.02);
    fs::remove(script);
    // All three cases use the same folder name, so without this the next one would start with this
    // run's stored progress.
    fs::remove_all(r.dir);
  }
}

}  // namespace
