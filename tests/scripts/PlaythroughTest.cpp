// Plays the scripts of this folder on the real fairyday program, headless, and reads the trace.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "tests/host/MiniJson.h"
#include "tests/support/RunProgram.h"

namespace fs = std::filesystem;

namespace {

struct Trace {
  std::vector<test::Json> lines;
  std::vector<std::string> of(const std::string& ev, const std::string& field) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l["ev"].s == ev)
        out.push_back(l[field].type == test::Json::Type::Number ? std::to_string(int(l[field].n))
                                                                : l[field].s);
    return out;
  }
};

Trace play(const std::string& script, const fs::path& dir) {
  fs::create_directories(dir);
  auto result =
      test::runProgram(FAIRYDAY_PROGRAM,
                       {"--headless", "--script", std::string(FAIRYDAY_SCRIPTS) + "/" + script, "--trace",
                        (dir / "trace.jsonl").string(), "--store", (dir / "progress.db").string()},
                       dir, {{"FAIRYDAY_ASSETS", FAIRYDAY_PACK}});
  EXPECT_EQ(result.status, 0) << result.err;
  Trace t;
  std::ifstream in(dir / "trace.jsonl");
  for (std::string line; std::getline(in, line);) t.lines.push_back(test::Json::parse(line));
  return t;
}

TEST(Playthrough, FreshStartBonusThenEveryLevelAndBackHome) {
  fs::path dir = fs::temp_directory_path() / ("fairyday-playthrough-" + std::to_string(::getpid()));
  Trace t = play("front_playthrough.txt", dir);

  std::vector<std::string> scenes;
  for (const auto& l : t.lines)
    if (l["ev"].s == "scene") scenes.push_back(l["op"].s + " " + l["scene"].s);
  std::vector<std::string> expected = {"run Scene_Home", "replace Scene_DailyBonus",
                                       "replace Scene_Selection"};
  const char* levels[] = {"Scene_Collect_Things", "Scene_WakeUp", "Scene_Doctor_Treatment",
                          "Scene_Open_House", "Scene_Sleeping_Section"};
  for (int i = 0; i < 5; ++i) {
    if (i > 0) expected.insert(expected.end(), {"replace Scene_Age", "replace Scene_Selection"});
    expected.insert(expected.end(),
                    {"replace Scene_Loading", std::string("replace ") + levels[i], "replace Scene_Home"});
  }
  EXPECT_EQ(scenes, expected);

  std::vector<std::string> writes;
  for (const auto& l : t.lines)
    if (l["ev"].s == "store") writes.push_back(l["key"].s + "=" + std::to_string(int(l["value"].n)));
  EXPECT_EQ(writes, (std::vector<std::string>{"DBCOUNT=0", "ARRVAL=1", "DAY=1", "coin=100", "level=0",
                                              "level=1", "level=2", "level=3", "level=4"}));

  EXPECT_TRUE(t.of("missing", "file").empty());
  EXPECT_EQ(t.lines.front()["ev"].s, "ad");  // the ad plug-in is initialised first
  EXPECT_EQ(t.lines.back()["ev"].s, "exit");
  for (const char* shot : {"front_home.png", "front_bonus.png", "front_selection.png", "front_loading.png",
                           "front_age.png", "front_home_again.png"})
    EXPECT_GT(fs::file_size(dir / shot), 10000u) << shot;
  fs::remove_all(dir);
}

TEST(Playthrough, MusicSwitchedOffStaysOffThroughALevelAndComesBackOnce) {
  fs::path dir = fs::temp_directory_path() / ("fairyday-music-" + std::to_string(::getpid()));
  Trace t = play("music_off_playthrough.txt", dir);
  std::vector<std::string> music;
  for (const auto& l : t.lines) {
    if (l["ev"].s == "music") music.push_back(l["file"].s + (l["loop"].b ? " looping" : " once"));
    if (l["ev"].s == "music_stop") music.push_back("stop");
  }
  EXPECT_EQ(music, (std::vector<std::string>{"m_bg.mp3 looping", "stop", "m_bg.mp3 once"}));
  std::vector<std::string> scenes = t.of("scene", "scene");
  ASSERT_GE(scenes.size(), 2u);
  EXPECT_EQ(scenes[scenes.size() - 2], "Scene_Sleeping_Section");
  EXPECT_EQ(scenes.back(), "Scene_Home");
  // On the Home screen reached from the level, the mute button shows (over the sound button).
  const test::Json* tree = nullptr;
  for (const auto& l : t.lines)
    if (l["ev"].s == "tree") tree = &l;
  ASSERT_NE(tree, nullptr);
  std::map<std::string, bool> shown;
  for (const auto& n : (*tree)["nodes"].items) shown[n["image"].s] = n["visible"].b;
  EXPECT_TRUE(shown.at("sh_btn_mute.png"));
  fs::remove_all(dir);
}

TEST(Playthrough, WakeUpFromTheLoadingScreenPays120CoinsAndEndsOnTheCompletePopup) {
  fs::path dir = fs::temp_directory_path() / ("fairyday-wakeup-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string store = (dir / "progress.db").string();
  ASSERT_EQ(test::runProgram(FAIRYDAY_STORE_TOOL, {"--store", store, "set", "level", "1"}).status, 0);
  ASSERT_EQ(test::runProgram(FAIRYDAY_STORE_TOOL, {"--store", store, "set", "coin", "7"}).status, 0);
  auto result = test::runProgram(FAIRYDAY_PROGRAM,
                                 {"--headless", "--start", "Scene_Loading", "--script",
                                  std::string(FAIRYDAY_SCRIPTS) + "/wakeup_playthrough.txt", "--trace",
                                  (dir / "trace.jsonl").string(), "--store", store},
                                 dir, {{"FAIRYDAY_ASSETS", FAIRYDAY_PACK}});
  ASSERT_EQ(result.status, 0) << result.err;
  Trace t;
  std::ifstream in(dir / "trace.jsonl");
  for (std::string line; std::getline(in, line);) t.lines.push_back(test::Json::parse(line));
  auto timesOf = [&](const std::string& ev, const std::string& field, const std::string& value) {
    std::vector<double> out;
    for (const auto& l : t.lines)
      if (l["ev"].s == ev && l.has(field) && l[field].s == value) out.push_back(l["t"].n);
    return out;
  };

  // The back key while the level fades in is not taken; once the popup is up it goes Home.
  std::vector<std::string> scenes;
  for (const auto& l : t.lines)
    if (l["ev"].s == "scene") scenes.push_back(l["op"].s + " " + l["scene"].s);
  EXPECT_EQ(scenes,
            (std::vector<std::string>{"run Scene_Loading", "replace Scene_WakeUp", "replace Scene_Home"}));

  // Twenty at a time, hair and teeth twice each: 120 on top of the 7 held.
  std::vector<std::string> writes;
  for (const auto& l : t.lines)
    if (l["ev"].s == "store") writes.push_back(l["key"].s + "=" + std::to_string(int(l["value"].n)));
  EXPECT_EQ(writes,
            (std::vector<std::string>{"coin=27", "coin=47", "coin=67", "coin=87", "coin=107", "coin=127"}));
  EXPECT_EQ(test::runProgram(FAIRYDAY_STORE_TOOL, {"--store", store, "get", "coin"}).out, "127\n");

  // One click per accepted tap (and one when the bottle reaches the big one): taps out of turn, twice
  // or while something grows make none.
  auto clicks = timesOf("sound", "file", "m_click.mp3");
  const std::vector<double> wanted = {11.5, 13.2, 15.0, 19.0, 20.5, 26.0, 27.2, 28.5, 29.08, 34.5,
                                      38.5, 39.5, 39.7, 40.8, 41.8, 45.0, 47.0, 48.6, 53.0,  60.5};
  ASSERT_EQ(clicks.size(), wanted.size());
  for (std::size_t i = 0; i < wanted.size(); ++i) EXPECT_NEAR(clicks[i], wanted[i], 0.02) << i;

  // The outro takes 1.9 s; the interstitial is asked for 0.6 s into the fanfare.
  auto fanfare = timesOf("sound", "file", "m_scene_done.mp3");
  ASSERT_EQ(fanfare.size(), 1u);
  EXPECT_NEAR(fanfare[0], 53.0 + 1.9, 0.05);
  auto shows = timesOf("ad", "slot", "gameover");
  ASSERT_FALSE(shows.empty());
  EXPECT_NEAR(shows.back(), fanfare[0] + 0.6, 0.02);

  const test::Json* tree = nullptr;
  for (const auto& l : t.lines)
    if (l["ev"].s == "tree") tree = &l;
  ASSERT_NE(tree, nullptr);
  bool popupShown = false, hudShown = false;
  for (const auto& n : (*tree)["nodes"].items) {
    if (n["image"].s == "c_complete.png")
      popupShown = n["visible"].b && n["x"].n == 320 && n["y"].n == 548 && n["sx"].n == 1;
    if (n["image"].s == "c_coin_menu.png") hudShown = n["visible"].b;
  }
  EXPECT_TRUE(popupShown);
  EXPECT_FALSE(hudShown);

  EXPECT_TRUE(t.of("missing", "file").empty());
  for (const char* shot :
       {"wu_loading.png", "wu_tray.png", "wu_combing.png", "wu_brushing.png", "wu_pouring.png",
        "wu_sticks.png", "wu_bag.png", "wu_done_button.png", "wu_complete.png"})
    EXPECT_GT(fs::file_size(dir / shot), 10000u) << shot;
  fs::remove_all(dir);
}

TEST(Playthrough, OpenHouseFromTheLoadingScreenEndsOnTheCompletePopupAndStoresNothing) {
  fs::path dir = fs::temp_directory_path() / ("fairyday-openhouse-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string store = (dir / "progress.db").string();
  ASSERT_EQ(test::runProgram(FAIRYDAY_STORE_TOOL, {"--store", store, "set", "level", "3"}).status, 0);
  auto result = test::runProgram(FAIRYDAY_PROGRAM,
                                 {"--headless", "--start", "Scene_Loading", "--script",
                                  std::string(FAIRYDAY_SCRIPTS) + "/open_house_playthrough.txt", "--trace",
                                  (dir / "trace.jsonl").string(), "--store", store},
                                 dir, {{"FAIRYDAY_ASSETS", FAIRYDAY_PACK}});
  ASSERT_EQ(result.status, 0) << result.err;
  Trace t;
  std::ifstream in(dir / "trace.jsonl");
  for (std::string line; std::getline(in, line);) t.lines.push_back(test::Json::parse(line));
  auto timesOf = [&](const std::string& ev, const std::string& field, const std::string& value) {
    std::vector<double> out;
    for (const auto& l : t.lines)
      if (l["ev"].s == ev && l.has(field) && l[field].s == value) out.push_back(l["t"].n);
    return out;
  };

  std::vector<std::string> scenes;
  for (const auto& l : t.lines)
    if (l["ev"].s == "scene") scenes.push_back(l["op"].s + " " + l["scene"].s);
  EXPECT_EQ(scenes, (std::vector<std::string>{"run Scene_Loading", "replace Scene_Open_House",
                                              "replace Scene_Home"}));
  // No coins in this level, and no "cacheSlot3" at its creation.
  EXPECT_TRUE(t.of("store", "key").empty());
  std::vector<std::string> adsInLevel;
  for (const auto& l : t.lines)
    if (l["ev"].s == "ad" && l["t"].n > 7.0 && l["t"].n < 37.5) adsInLevel.push_back(l["op"].s);
  EXPECT_TRUE(adsInLevel.empty());

  // One click per accepted tap: the tap on the done button before it shows, the second taps on the
  // vase, the padlock and the done button make none.
  auto clicks = timesOf("sound", "file", "m_click.mp3");
  const std::vector<double> wanted = {9.2,  11.0, 17.0, 18.5, 19.7, 20.8, 21.9, 23.0,
                                      24.1, 25.2, 28.2, 29.8, 31.0, 32.0, 37.5, 43.5};
  ASSERT_EQ(clicks.size(), wanted.size());
  for (std::size_t i = 0; i < wanted.size(); ++i) EXPECT_NEAR(clicks[i], wanted[i], 0.02) << i;

  // 138 rubs in all, 46 a spot: the towel on the first and every fifteenth after it.
  EXPECT_EQ(timesOf("sound", "file", "m_towel.mp3").size(), 10u);
  // Three spots and six flowers sparkle with a voice; only voices 1 to 5 are drawn.
  int voices = 0;
  for (const auto& file : t.of("sound", "file")) {
    if (file.rfind("m_random_", 0) != 0) continue;
    ++voices;
    EXPECT_LE(std::stoi(file.substr(9)), 5) << file;
  }
  EXPECT_EQ(voices, 9);

  // The key turns 0.4 s after it reaches the lock, the window opens 3.5 s later and the done button
  // 0.4 s after that.
  auto sparkles = timesOf("sound", "file", "m_sparking.mp3");
  ASSERT_GE(sparkles.size(), 3u);
  EXPECT_NEAR(sparkles[sparkles.size() - 1] - sparkles[sparkles.size() - 2], 0.4, 0.02);
  EXPECT_NEAR(sparkles[sparkles.size() - 2] - sparkles[sparkles.size() - 3], 3.5, 0.02);

  auto fanfare = timesOf("sound", "file", "m_scene_done.mp3");
  ASSERT_EQ(fanfare.size(), 1u);
  EXPECT_NEAR(fanfare[0], 37.5, 0.05);
  auto shows = timesOf("ad", "slot", "gameover");
  ASSERT_FALSE(shows.empty());
  EXPECT_NEAR(shows.back(), fanfare[0] + 0.6, 0.02);

  const test::Json* tree = nullptr;
  for (const auto& l : t.lines)
    if (l["ev"].s == "tree") tree = &l;
  ASSERT_NE(tree, nullptr);
  std::map<std::string, bool> shown;
  bool popupShown = false;
  for (const auto& n : (*tree)["nodes"].items) {
    shown[n["image"].s] = shown[n["image"].s] || n["visible"].b;
    if (n["image"].s == "c_complete.png")
      popupShown = n["visible"].b && n["x"].n == 320 && n["y"].n == 548 && n["sx"].n == 1;
  }
  EXPECT_TRUE(popupShown);
  EXPECT_TRUE(shown["soh_vase.png"]);
  EXPECT_TRUE(shown["soh_window_1.png"]);
  EXPECT_FALSE(shown["soh_lock.png"]);
  EXPECT_EQ(shown.count("c_coin_menu.png"), 0u);

  EXPECT_TRUE(t.of("missing", "file").empty());
  for (const char* shot :
       {"oh_loading.png", "oh_intro.png", "oh_wiping.png", "oh_vase.png", "oh_vase_filling.png",
        "oh_lock.png", "oh_key_turning.png", "oh_done_button.png", "oh_complete.png"})
    EXPECT_GT(fs::file_size(dir / shot), 10000u) << shot;
  fs::remove_all(dir);
}

}  // namespace
