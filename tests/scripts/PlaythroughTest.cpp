// Plays the scripts of this folder on the real fairyday program, headless, and reads the trace.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/host/MiniJson.h"
#include "tests/support/RunProgram.h"

namespace fs = std::filesystem;

namespace {

// The parsed trace, one JSON object per entry, kept in the order the program wrote them. The tests
// lean on that order: the front is the first event, the back the last, and the last "tree" entry
// is the final picture of the screen.
struct Trace {
  std::vector<test::Json> lines;
  // Picks one field out of each event named ev, as text and in trace order, so that a whole run
  // can be compared with a list of strings. Numbers are cut to whole ones first: a reward of 50
  // comes out as "50", not "50.000000".
  std::vector<std::string> of(const std::string& ev, const std::string& field) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l["ev"].s == ev)
        out.push_back(l[field].type == test::Json::Type::Number ? std::to_string(int(l[field].n))
                                                                : l[field].s);
    return out;
  }
};

// Runs a script from the program's own first scene, since no --start is passed, and with a store
// file in dir that nothing here fills beforehand. The directory stays behind for the caller, who
// still has to look at the screenshots in it and then remove it.
Trace play(const std::string& script, const fs::path& dir) {
  fs::create_directories(dir);
  auto result =
      test::runProgram(FAIRYDAY_PROGRAM,
                       {"--headless", "--script", std::string(FAIRYDAY_SCRIPTS) + "/" + script, "--trace",
                        (dir / "trace.jsonl").string(), "--store", (dir / "progress.db").string()},
                       dir, {{"FAIRYDAY_ASSETS", FAIRYDAY_PACK}});
  // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
  // After a failed run the trace is therefore still read and the caller's checks still run on it.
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
  // The first three scenes happen once per run. The loop adds three more for the first level and
  // five for each of the other four, so the full list has 3 + 3 + 4 * 5 = 26 entries.
  std::vector<std::string> expected = {"run Scene_Home", "replace Scene_DailyBonus",
                                       "replace Scene_Selection"};
  const char* levels[] = {"Scene_Collect_Things", "Scene_WakeUp", "Scene_Doctor_Treatment",
                          "Scene_Open_House", "Scene_Sleeping_Section"};
  for (int i = 0; i < 5; ++i) {
    // The first round is already on the selection screen, coming from the daily bonus. Later
    // rounds start at Home and reach it by way of the age screen, so the two extra scenes are left
    // out for i = 0.
    if (i > 0) expected.insert(expected.end(), {"replace Scene_Age", "replace Scene_Selection"});
    expected.insert(expected.end(),
                    {"replace Scene_Loading", std::string("replace ") + levels[i], "replace Scene_Home"});
  }
  EXPECT_EQ(scenes, expected);

  std::vector<std::string> writes;
  for (const auto& l : t.lines)
    if (l["ev"].s == "store") writes.push_back(l["key"].s + "=" + std::to_string(int(l["value"].n)));
  // The comparison is exact, so an extra, repeated or reordered write fails as well as a missing
  // one. The first four writes come from the fresh start and the bonus, then each round writes the
  // index of its level, in the same order as the levels array above.
  EXPECT_EQ(writes, (std::vector<std::string>{"DBCOUNT=0", "ARRVAL=1", "DAY=1", "coin=100", "level=0",
                                              "level=1", "level=2", "level=3", "level=4"}));

  // Home starts the day's tune each round; the night level has its own, and Home brings the day back.
  std::vector<std::string> tunes(5, "m_bg.mp3");
  // Home is entered six times, once at the start and once after each of the five levels. The night
  // tune belongs to the fifth level, so it sits between the fifth and the sixth day tune.
  tunes.insert(tunes.end(), {"m_night.mp3", "m_bg.mp3"});
  EXPECT_EQ(t.of("music", "file"), tunes);

  EXPECT_TRUE(t.of("missing", "file").empty());
  EXPECT_EQ(t.lines.front()["ev"].s, "ad");  // the ad plug-in is initialised first
  EXPECT_EQ(t.lines.back()["ev"].s, "exit");
  // The pictures are not compared, only their size has a floor. file_size throws when the file
  // does not exist, so a screenshot that was never taken fails the test too.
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
    // The loop flag becomes part of the text, so one comparison covers the file, the order of
    // starts and stops, and whether each start loops. The restart at the end is expected to play
    // once, unlike the first start.
    if (l["ev"].s == "music") music.push_back(l["file"].s + (l["loop"].b ? " looping" : " once"));
    if (l["ev"].s == "music_stop") music.push_back("stop");
  }
  EXPECT_EQ(music, (std::vector<std::string>{"m_bg.mp3 looping", "stop", "m_bg.mp3 once"}));
  std::vector<std::string> scenes = t.of("scene", "scene");
  // Has to stop the test here: with a single scene, size() - 2 on an unsigned number would wrap
  // round to a huge index.
  ASSERT_GE(scenes.size(), 2u);
  EXPECT_EQ(scenes[scenes.size() - 2], "Scene_Sleeping_Section");
  EXPECT_EQ(scenes.back(), "Scene_Home");
  // On the Home screen reached from the level, the mute button shows (over the sound button).
  const test::Json* tree = nullptr;
  // Each later tree overwrites the pointer, so the last one in the trace is left. It points into
  // t.lines, which must not grow while the pointer is in use.
  for (const auto& l : t.lines)
    if (l["ev"].s == "tree") tree = &l;
  ASSERT_NE(tree, nullptr);
  std::map<std::string, bool> shown;
  // When several nodes share an image the last one decides. at() below throws for an image that is
  // not in the tree, so an absent mute button fails just as a hidden one does.
  for (const auto& n : (*tree)["nodes"].items) shown[n["image"].s] = n["visible"].b;
  EXPECT_TRUE(shown.at("sh_btn_mute.png"));
  fs::remove_all(dir);
}

TEST(Playthrough, WakeUpFromTheLoadingScreenPays120CoinsAndEndsOnTheCompletePopup) {
  fs::path dir = fs::temp_directory_path() / ("fairyday-wakeup-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string store = (dir / "progress.db").string();
  // The store is filled before the program starts. Level 1 makes the loading screen lead to
  // Scene_WakeUp, and a balance of 7 shows that the coins are added to what was held rather than
  // counted from zero.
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
  // Collects the trace times of the events whose field has the given value, in order. The has()
  // test comes first because events of one name need not all carry the same fields.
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
  // Six writes of 20 each: 7 + 20 = 27, then 47, 67, 87, 107 and 127. Each step must reach the
  // store by itself, so one write of the total at the end would fail.
  for (const auto& l : t.lines)
    if (l["ev"].s == "store") writes.push_back(l["key"].s + "=" + std::to_string(int(l["value"].n)));
  EXPECT_EQ(writes,
            (std::vector<std::string>{"coin=27", "coin=47", "coin=67", "coin=87", "coin=107", "coin=127"}));
  // Reads the file with a separate program after the game has ended, so this checks what is really
  // on disk and not just what the trace reported. The line break is part of the tool's output.
  EXPECT_EQ(test::runProgram(FAIRYDAY_STORE_TOOL, {"--store", store, "get", "coin"}).out, "127\n");

  // One click per accepted tap (and one when the bottle reaches the big one): taps out of turn, twice
  // or while something grows make none.
  auto clicks = timesOf("sound", "file", "m_click.mp3");
  const std::vector<double> wanted = {11.5, 13.2, 15.0, 19.0, 20.5, 26.0, 27.2, 28.5, 29.08, 34.5,
                                      38.5, 39.5, 39.7, 40.8, 41.8, 45.0, 47.0, 48.6, 53.0,  60.5};
  // The lengths must agree before the loop, which indexes both lists by the size of wanted. A
  // single extra or lost click would also shift every later entry and hide the real cause.
  ASSERT_EQ(clicks.size(), wanted.size());
  for (std::size_t i = 0; i < wanted.size(); ++i) EXPECT_NEAR(clicks[i], wanted[i], 0.02) << i;

  // The outro takes 1.9 s; the interstitial is asked for 0.6 s into the fanfare.
  auto fanfare = timesOf("sound", "file", "m_scene_done.mp3");
  ASSERT_EQ(fanfare.size(), 1u);
  // 53.0 is the click on the done button in the list above, so the fanfare is due at 54.9.
  EXPECT_NEAR(fanfare[0], 53.0 + 1.9, 0.05);
  auto shows = timesOf("ad", "slot", "gameover");
  ASSERT_FALSE(shows.empty());
  // More than one ad event may name this slot, so the last one is timed. It is measured from the
  // fanfare actually heard, due at about 54.9 + 0.6 = 55.5, so a small drift in the outro is not
  // counted twice.
  EXPECT_NEAR(shows.back(), fanfare[0] + 0.6, 0.02);

  const test::Json* tree = nullptr;
  for (const auto& l : t.lines)
    if (l["ev"].s == "tree") tree = &l;
  ASSERT_NE(tree, nullptr);
  // Both start as false, so a popup missing from the tree fails, while a coin counter missing from
  // the tree passes just like a hidden one.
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
  // Level 3 makes the loading screen lead to Scene_Open_House. This is the only value put in the
  // store, and the level is expected to add none.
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
  // The window leaves out the loading screen's ads before 7.0 and everything from the tap on the
  // done button at 37.5, after which the interstitial is due.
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
    // rfind with position 0 matches only at the start of the name, so it works as a "starts with"
    // test and other sounds are skipped.
    if (file.rfind("m_random_", 0) != 0) continue;
    ++voices;
    // The prefix is 9 characters long, so substr(9) begins at the number, and stoi stops at the
    // first character that is not a digit: "m_random_3.mp3" gives 3.
    EXPECT_LE(std::stoi(file.substr(9)), 5) << file;
  }
  EXPECT_EQ(voices, 9);

  // The key turns 0.4 s after it reaches the lock, the window opens 3.5 s later and the done button
  // 0.4 s after that.
  auto sparkles = timesOf("sound", "file", "m_sparking.mp3");
  // The checks below count back from the end, so earlier sparkles do not matter, but three are
  // needed or the indexes would wrap round.
  ASSERT_GE(sparkles.size(), 3u);
  // The last three sparkles are the key, the window and the done button. With the key at time t
  // they fall at t, t + 3.5 and t + 3.9; this line checks the last gap and the next one the gap
  // before it.
  EXPECT_NEAR(sparkles[sparkles.size() - 1] - sparkles[sparkles.size() - 2], 0.4, 0.02);
  EXPECT_NEAR(sparkles[sparkles.size() - 2] - sparkles[sparkles.size() - 3], 3.5, 0.02);

  auto fanfare = timesOf("sound", "file", "m_scene_done.mp3");
  ASSERT_EQ(fanfare.size(), 1u);
  // The same moment as the click on the done button: this level has no outro before its fanfare,
  // unlike the wake-up level with its 1.9 s.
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
    // Several nodes can share an image, so one visible node is enough to count it as shown,
    // whatever order they come in. The map ends up with an entry for each image in the tree,
    // hidden ones included.
    shown[n["image"].s] = shown[n["image"].s] || n["visible"].b;
    if (n["image"].s == "c_complete.png")
      popupShown = n["visible"].b && n["x"].n == 320 && n["y"].n == 548 && n["sx"].n == 1;
  }
  EXPECT_TRUE(popupShown);
  EXPECT_TRUE(shown["soh_vase.png"]);
  EXPECT_TRUE(shown["soh_window_1.png"]);
  // Reading an image that is not in the map adds it as false, so the lock may be either hidden or
  // gone from the tree.
  EXPECT_FALSE(shown["soh_lock.png"]);
  // Stricter than a visibility check: count() adds nothing to the map, so this demands that the
  // coin counter is not in the tree at all.
  EXPECT_EQ(shown.count("c_coin_menu.png"), 0u);

  EXPECT_TRUE(t.of("missing", "file").empty());
  for (const char* shot :
       {"oh_loading.png", "oh_intro.png", "oh_wiping.png", "oh_vase.png", "oh_vase_filling.png",
        "oh_lock.png", "oh_key_turning.png", "oh_done_button.png", "oh_complete.png"})
    EXPECT_GT(fs::file_size(dir / shot), 10000u) << shot;
  fs::remove_all(dir);
}

TEST(Playthrough, SleepingFromTheLoadingScreenWritesNothingAndEndsOnTheCompletePopup) {
  fs::path dir = fs::temp_directory_path() / ("fairyday-sleeping-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string store = (dir / "progress.db").string();
  // Level 4 makes the loading screen lead to Scene_Sleeping_Section. The value is read back after
  // the run to show that it was left alone.
  ASSERT_EQ(test::runProgram(FAIRYDAY_STORE_TOOL, {"--store", store, "set", "level", "4"}).status, 0);
  auto result = test::runProgram(FAIRYDAY_PROGRAM,
                                 {"--headless", "--start", "Scene_Loading", "--script",
                                  std::string(FAIRYDAY_SCRIPTS) + "/sleeping_playthrough.txt", "--trace",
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
  EXPECT_EQ(scenes, (std::vector<std::string>{"run Scene_Loading", "replace Scene_Sleeping_Section",
                                              "replace Scene_Home"}));
  EXPECT_TRUE(t.of("store", "key").empty());
  EXPECT_EQ(test::runProgram(FAIRYDAY_STORE_TOOL, {"--store", store, "get", "level"}).out, "4\n");

  // One click per accepted tap: taps on things not there yet, busy or done make none, and neither
  // does a drag that carries on a thing already taken. The last is the back key on the popup.
  auto clicks = timesOf("sound", "file", "m_click.mp3");
  const std::vector<double> wanted = {19.2, 24.0, 26.0, 27.8, 30.0, 31.5, 34.5, 37.0, 39.0,
                                      39.5, 40.5, 44.0, 45.5, 47.6, 49.0, 51.0, 54.5, 60.5};
  ASSERT_EQ(clicks.size(), wanted.size());
  for (std::size_t i = 0; i < wanted.size(); ++i) EXPECT_NEAR(clicks[i], wanted[i], 0.02) << i;

  // Sparkles: the lamp popup, three pieces, the mended lamp, the lamp back, the sticks, the sticks
  // closed, three toys.
  EXPECT_EQ(timesOf("sound", "file", "m_sparking.mp3").size(), 11u);
  auto fanfare = timesOf("sound", "file", "m_scene_done.mp3");
  ASSERT_EQ(fanfare.size(), 1u);
  EXPECT_NEAR(fanfare[0], 54.5, 0.05);
  std::vector<double> ads;
  // The "init" event comes at program start, so it would satisfy the "before 7.0" check below
  // without the loading screen asking for anything. Leaving it out makes ads.front() a real
  // request.
  for (const auto& l : t.lines)
    if (l["ev"].s == "ad" && l["op"].s != "init") ads.push_back(l["t"].n);
  ASSERT_FALSE(ads.empty());
  EXPECT_NEAR(ads.back(), fanfare[0] + 0.6, 0.02);
  EXPECT_LT(ads.front(), 7.0);  // the loading screen's; the level asks for none until its end

  const test::Json* tree = nullptr;
  for (const auto& l : t.lines)
    if (l["ev"].s == "tree") tree = &l;
  ASSERT_NE(tree, nullptr);
  bool popupShown = false;
  // Counted over all nodes, because the arrows share one image and a flag set from the last node
  // would miss an earlier one still showing.
  int arrowsShown = 0;
  for (const auto& n : (*tree)["nodes"].items) {
    if (n["image"].s == "c_complete.png")
      popupShown = n["visible"].b && n["x"].n == 320 && n["y"].n == 548 && n["sx"].n == 1;
    if (n["image"].s == "c_arrow.png" && n["visible"].b) ++arrowsShown;
  }
  EXPECT_TRUE(popupShown);
  EXPECT_EQ(arrowsShown, 0);

  EXPECT_TRUE(t.of("missing", "file").empty());
  for (const char* shot :
       {"sl_loading.png", "sl_fairy.png", "sl_lamp_broken.png", "sl_toffee_left.png", "sl_teeth_fed.png",
        "sl_lamp_popup.png", "sl_piece_left.png", "sl_lamp_table.png", "sl_two_sticks.png", "sl_toys.png",
        "sl_toy_flying.png", "sl_done_button.png", "sl_complete.png"})
    EXPECT_GT(fs::file_size(dir / shot), 10000u) << shot;
  fs::remove_all(dir);
}

// The Doctor treatment level on the real program from the loading screen, over one store file that
// the store tool reads and writes between the runs.
class DoctorPlaythrough : public testing::Test {
 protected:
  void SetUp() override {
    static int n = 0;
    dir = fs::temp_directory_path() /
          ("fairyday-doctor-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    fs::create_directories(dir);
    tool({"set", "level", "2"});
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string tool(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"--store", (dir / "progress.db").string()};
    all.insert(all.end(), args.begin(), args.end());
    auto r = test::runProgram(FAIRYDAY_STORE_TOOL, all, dir);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  }
  int stored(const std::string& key) {
    std::istringstream out(tool({"get", key}));
    int v = -1;
    out >> v;
    return v;
  }
  Trace run(const std::string& script) {
    auto result = test::runProgram(
        FAIRYDAY_PROGRAM,
        {"--headless", "--start", "Scene_Loading", "--script",
         script.starts_with("/") ? script : std::string(FAIRYDAY_SCRIPTS) + "/" + script, "--trace",
         (dir / "trace.jsonl").string(), "--store", (dir / "progress.db").string()},
        dir, {{"FAIRYDAY_ASSETS", FAIRYDAY_PACK}});
    EXPECT_EQ(result.status, 0) << result.err;
    Trace t;
    std::ifstream in(dir / "trace.jsonl");
    for (std::string line; std::getline(in, line);) t.lines.push_back(test::Json::parse(line));
    EXPECT_TRUE(t.of("missing", "file").empty());
    return t;
  }
  static std::vector<std::string> writes(const Trace& t) {
    std::vector<std::string> out;
    for (const auto& l : t.lines)
      if (l["ev"].s == "store") out.push_back(l["key"].s + "=" + std::to_string(int(l["value"].n)));
    return out;
  }
  static std::vector<double> times(const Trace& t, const std::string& sound) {
    std::vector<double> out;
    for (const auto& l : t.lines)
      if (l["ev"].s == "sound" && l["file"].s == sound) out.push_back(l["t"].n);
    return out;
  }
  static void expectNear(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.05) << "entry " << i;
  }
  // The fanfare once, 2.5 s after the done button, the interstitial 0.6 s into it, and the
  // level-complete popup at rest in the middle in the last tree.
  static void expectComplete(const Trace& t, double doneTap) {
    expectNear(times(t, "m_scene_done.mp3"), {doneTap + 2.5});
    bool asked = false;
    for (const auto& l : t.lines)
      asked |= l["ev"].s == "ad" && l["op"].s == "show" && l["slot"].s == "gameover" &&
               std::abs(l["t"].n - doneTap - 3.1) < 0.05;
    EXPECT_TRUE(asked);
    EXPECT_TRUE(shownIn(lastTree(t), "c_complete.png", 320, 548));
  }
  static const test::Json& lastTree(const Trace& t) {
    const test::Json* tree = &t.lines.front();
    for (const auto& l : t.lines)
      if (l["ev"].s == "tree") tree = &l;
    return *tree;
  }
  static bool shownIn(const test::Json& tree, const std::string& image, double x, double y) {
    for (const auto& n : tree["nodes"].items)
      if (n["image"].s == image && n["visible"].b && n["x"].n == x && n["y"].n == y && n["sx"].n == 1)
        return true;
    return false;
  }

  fs::path dir;
};

TEST_F(DoctorPlaythrough, AChildPlaysItThroughBuyingADressWithExactlyThePrice) {
  Trace t = run("doctor_playthrough.txt");
  EXPECT_EQ(t.of("scene", "scene"),
            (std::vector<std::string>{"Scene_Loading", "Scene_Doctor_Treatment", "Scene_Home"}));
  // One click per accepted tap: the taps out of turn, twice or while something moves make none.
  expectNear(times(t, "m_click.mp3"), {11.0, 12.5, 19.2, 22.0, 26.5, 33.2, 35.2, 41.0, 42.0, 43.3, 44.0, 45.0,
                                       45.6, 46.8, 48.2, 48.6, 50.2, 58.5});
  // 20 for each treatment step, then the dress paid with all 60; the wings wanted more.
  EXPECT_EQ(writes(t), (std::vector<std::string>{"coin=20", "coin=40", "coin=60", "coin=0", "hairs2=60"}));
  // The one refusal is the try at the wings. It must leave no trace in the writes above, so a
  // purchase that fails changes neither the balance nor the item.
  EXPECT_EQ(times(t, "m_wrong.mp3").size(), 1u);
  expectComplete(t, 50.2);
  // Buying with 60 coins at a price of 60 is the edge case: a balance equal to the price must be
  // enough, and it must end at 0.
  EXPECT_EQ(stored("coin"), 0);
  EXPECT_EQ(stored("hairs2"), 60);
  for (const char* shot : {"da_loading.png", "da_cutting.png", "da_soap_half.png", "da_closeup.png",
                           "da_buy.png", "da_store.png", "da_dressed.png", "da_complete.png"})
    EXPECT_GT(fs::file_size(dir / shot), 10000u) << shot;
}

// The store tool lowers the coins between the level's polls, just before the purchase: the level still
// counts 60, the purchase's own transaction finds too few, takes nothing and opens the coin store.
TEST_F(DoctorPlaythrough, APurchaseNeverTakesCoinsTheStoreNoLongerHolds) {
  for (const int left : {0, 30}) {
    std::ifstream in(std::string(FAIRYDAY_SCRIPTS) + "/doctor_playthrough.txt");
    std::ofstream out(dir / "race.txt");
    for (std::string line; std::getline(in, line);) {
      if (line.starts_with("at 43.3 tap")) out << "at 43.3 store coin " << left << "\n";
      out << line << "\n";
    }
    out.close();
    tool({"set", "coin", "0"});
    Trace t = run((dir / "race.txt").string());
    EXPECT_EQ(writes(t), (std::vector<std::string>{"coin=20", "coin=40", "coin=60"})) << left;
    EXPECT_TRUE(t.of("error", "message").empty());
    expectNear(times(t, "m_wrong.mp3"), {43.3});
    EXPECT_EQ(stored("coin"), left);
    EXPECT_EQ(stored("hairs2"), 0);
  }
}

TEST_F(DoctorPlaythrough, TheCoinStoresVideoCreditsTheCoinsThatBuyTheWings) {
  Trace t = run("doctor_video.txt");
  std::vector<std::string> scenes;
  for (const auto& l : t.lines)
    if (l["ev"].s == "scene") scenes.push_back(l["op"].s + " " + l["scene"].s);
  // The video is pushed on top of the level and popped again, not swapped in, so the level
  // continues where it was. A "replace" here would mean that the treatment starts over.
  EXPECT_EQ(scenes, (std::vector<std::string>{"run Scene_Loading", "replace Scene_Doctor_Treatment",
                                              "push Reward_Video", "pop Scene_Doctor_Treatment"}));
  EXPECT_EQ(t.of("reward", "coins"), (std::vector<std::string>{"50"}));
  // The credited coins reach the balance at the first poll after the return.
  EXPECT_EQ(writes(t), (std::vector<std::string>{"coin=20", "coin=40", "coin=60", "coin=110", "COINS=0",
                                                 "coin=10", "dress41=100"}));
  expectComplete(t, 48.6);
  // "COINS" holds the credit and "coin" the balance. The credit of 50 moves over as 60 + 50 = 110
  // and is then cleared, so it cannot be paid twice; the wings at 100 leave 10.
  EXPECT_EQ(stored("coin"), 10);
  EXPECT_EQ(stored("dress41"), 100);
  EXPECT_EQ(stored("COINS"), 0);
}

TEST_F(DoctorPlaythrough, ABoughtDressStaysBoughtAndCoinsCreditedByTheStoreToolBuyAnother) {
  run("doctor_playthrough.txt");
  ASSERT_EQ(stored("hairs2"), 60);
  // Added between the runs under the credit key, not to the balance, which the first run left at
  // 0. With three treatment steps of 20 the second run reaches 40 + 60 = 100, exactly the price of
  // the next dress.
  tool({"add", "COINS", "40"});
  Trace t = run("doctor_again.txt");
  // The open dress column: the fourth dress shows no price tag, the other paid ones do.
  const test::Json* column = nullptr;
  // The first tree this time, not the last: it is taken while the dress column is open, and later
  // trees must not replace it.
  for (const auto& l : t.lines)
    if (l["ev"].s == "tree" && !column) column = &l;
  ASSERT_NE(column, nullptr);
  std::map<std::string, int> tags;
  // A price tag's name is 12 characters, as in "c_coin_1.png", so the length test keeps out
  // "c_coin_menu.png", which has the same start. Comparing the whole map then fails on a missing
  // tag, a doubled one, or a tag for the dress already bought.
  for (const auto& n : (*column)["nodes"].items)
    if (n["image"].s.rfind("c_coin_", 0) == 0 && n["image"].s.size() == 12 && n["visible"].b)
      ++tags[n["image"].s];
  EXPECT_EQ(tags,
            (std::map<std::string, int>{{"c_coin_1.png", 1}, {"c_coin_3.png", 1}, {"c_coin_4.png", 1}}));
  // The 40 arrive with the level's first poll; the bought dress is worn without a second purchase.
  EXPECT_EQ(writes(t), (std::vector<std::string>{"coin=40", "COINS=0", "coin=60", "coin=80", "coin=100",
                                                 "coin=0", "hairs4=100"}));
  expectComplete(t, 45.1);
  // Both purchases must be in the store after the second run: the new one takes the balance back
  // to 0 and leaves the first dress's entry as it was.
  EXPECT_EQ(stored("coin"), 0);
  EXPECT_EQ(stored("hairs2"), 60);
  EXPECT_EQ(stored("hairs4"), 100);
}

}  // namespace
