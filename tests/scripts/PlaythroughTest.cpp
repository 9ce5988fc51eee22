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

}  // namespace
