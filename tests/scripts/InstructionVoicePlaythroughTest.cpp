// Spoken instructions on the real program: each screen says its line once on every visit while its
// words are up, and the back key cuts a line that is still speaking.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "tests/host/MiniJson.h"
#include "tests/support/RunProgram.h"

namespace fs = std::filesystem;

namespace {

struct Play {
  const char* script;
  const char* start;  // the first screen
  const char* level;  // stored "level" before the run, or null
};
const Play kFront{"front_playthrough.txt", "Scene_Home", nullptr};
const Play kCollect{"collect_things_playthrough.txt", "Scene_Loading", nullptr};
const Play kWakeUp{"wakeup_playthrough.txt", "Scene_Loading", "1"};
const Play kBack{"voice_back.txt", "Scene_Home", nullptr};

// A trace line kept with the scene on top when it was written.
struct Line {
  test::Json json;
  std::string top;
};

const std::vector<Line>& trace(const Play& play) {
  static std::map<std::string, std::vector<Line>> runs;
  if (auto it = runs.find(play.script); it != runs.end()) return it->second;
  fs::path dir =
      fs::temp_directory_path() / ("fairyday-voice-" + std::to_string(::getpid()) + "-" + play.script);
  fs::create_directories(dir);
  const std::string store = (dir / "progress.db").string();
  if (play.level) {
    EXPECT_EQ(test::runProgram(FAIRYDAY_STORE_TOOL, {"--store", store, "set", "level", play.level}).status,
              0);
  }
  auto result = test::runProgram(
      FAIRYDAY_PROGRAM,
      {"--headless", "--start", play.start, "--script", std::string(FAIRYDAY_SCRIPTS) + "/" + play.script,
       "--trace", (dir / "trace.jsonl").string(), "--store", store},
      dir, {{"FAIRYDAY_ASSETS", FAIRYDAY_PACK}});
  EXPECT_EQ(result.status, 0) << result.err;
  std::vector<Line> lines;
  std::vector<std::string> stack;
  std::ifstream in(dir / "trace.jsonl");
  for (std::string text; std::getline(in, text);) {
    test::Json j = test::Json::parse(text);
    if (j["ev"].s == "scene") {
      const std::string& op = j["op"].s;
      if (op == "pop" && !stack.empty()) stack.pop_back();
      if ((op == "run" || op == "replace") && !stack.empty()) stack.pop_back();
      if (op == "run" || op == "replace" || op == "push") stack.push_back(j["scene"].s);
      if (op == "end") stack.clear();
    }
    lines.push_back({std::move(j), stack.empty() ? "" : stack.back()});
  }
  fs::remove_all(dir);
  return runs.emplace(play.script, std::move(lines)).first->second;
}

bool isScene(const test::Json& j, const std::string& op) { return j["ev"].s == "scene" && j["op"].s == op; }
bool isSound(const test::Json& j, const std::string& file) {
  return j["ev"].s == "sound" && j["file"].s == file;
}

struct Said {
  const char* name;
  const Play* play;
  const char* screen;
  const char* file;
};

// Every instruction line and the screen that says it.
const Said kSaid[] = {
    {"bonus", &kFront, "Scene_DailyBonus", "m_say_bonus.mp3"},
    {"age", &kFront, "Scene_Age", "m_say_age.mp3"},
    {"collect_things", &kFront, "Scene_Collect_Things", "m_say_level_1.mp3"},
    {"wakeup", &kFront, "Scene_WakeUp", "m_say_level_2.mp3"},
    {"doctor", &kFront, "Scene_Doctor_Treatment", "m_say_level_3.mp3"},
    {"open_house", &kFront, "Scene_Open_House", "m_say_level_4.mp3"},
    {"sleeping", &kFront, "Scene_Sleeping_Section", "m_say_level_5.mp3"},
    {"toothpaste", &kCollect, "Scene_ToothPaste", "m_say_toothpaste.mp3"},
    {"coin_game", &kCollect, "Scene_Collect_Coin", "m_say_coins.mp3"},
    {"medicine_closeup", &kWakeUp, "Scene_WakeUp", "m_say_medicine.mp3"},
    {"bag_closeup", &kWakeUp, "Scene_WakeUp", "m_say_bag.mp3"},
};

class InstructionVoice : public testing::TestWithParam<Said> {};

TEST_P(InstructionVoice, SaidOnceOnEveryVisitOfItsScreenAndNowhereElse) {
  const Said& row = GetParam();
  const auto& lines = trace(*row.play);
  // Each visit runs from the scene event that brings the screen in to the one that puts another on top.
  int visits = 0;
  std::vector<int> heard;
  std::string top;
  for (const Line& l : lines) {
    if (l.top != top) {
      top = l.top;
      const bool arrived = l.json["ev"].s == "scene" && l.json["scene"].s == row.screen &&
                           (isScene(l.json, "run") || isScene(l.json, "replace") || isScene(l.json, "push"));
      if (arrived) {
        visits += 1;
        heard.push_back(0);
      }
    }
    if (!isSound(l.json, row.file)) continue;
    EXPECT_EQ(l.top, row.screen) << row.file << " heard at " << l.json["t"].n;
    if (l.top == row.screen && !heard.empty()) heard.back() += 1;
  }
  ASSERT_GT(visits, 0) << row.screen << " never came";
  EXPECT_EQ(heard, std::vector<int>(static_cast<std::size_t>(visits), 1)) << row.file;
}

INSTANTIATE_TEST_SUITE_P(Screens, InstructionVoice, testing::ValuesIn(kSaid),
                         [](const testing::TestParamInfo<Said>& row) { return std::string(row.param.name); });

TEST(InstructionVoiceBackKey, CutsTheLineStillSpeakingAndNothingIsSaidUntilTheNextScreen) {
  const auto& lines = trace(kBack);
  std::vector<std::string> said;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const test::Json& j = lines[i].json;
    if (j["ev"].s == "sound" && j["file"].s.starts_with("m_say_")) said.push_back("say " + j["file"].s);
    if (j["ev"].s == "effect_stop") said.push_back("stop " + j["file"].s);
    if (isScene(j, "replace")) said.push_back(j["scene"].s);
  }
  // The back key cuts the line at once, before its screen gives way; leaving by a button cuts it as
  // the next screen comes in.
  EXPECT_EQ(said, (std::vector<std::string>{"Scene_DailyBonus", "say m_say_bonus.mp3", "stop m_say_bonus.mp3",
                                            "Scene_Home", "Scene_DailyBonus", "say m_say_bonus.mp3",
                                            "Scene_Selection", "stop m_say_bonus.mp3", "Scene_Home",
                                            "Scene_Age", "say m_say_age.mp3", "stop m_say_age.mp3",
                                            "Scene_Home", "say m_say_exit.mp3", "stop m_say_exit.mp3"}));
  // In the frame the key is taken.
  for (const Line& l : lines) {
    if (l.json["ev"].s == "effect_stop" && l.json["file"].s == "m_say_age.mp3") {
      EXPECT_NEAR(l.json["t"].n, 21.0, 0.02);
    }
    // The exit popup's question goes on through the press its latch ignores, and is cut by the one
    // that closes the popup.
    if (l.json["ev"].s == "effect_stop" && l.json["file"].s == "m_say_exit.mp3") {
      EXPECT_NEAR(l.json["t"].n, 24.5, 0.02);
    }
  }
}

TEST(InstructionVoiceLength, ALineThatHasEndedIsNotCutByTheBackKeyOrTheNextScreen) {
  // The wake-up play-through says each line with time to finish and leaves by the back key: the
  // decoded lengths of the pack's files tell that nothing was still speaking then. The one line cut
  // is cut by a praise line in its own frame (one voice at a time).
  const auto& lines = trace(kWakeUp);
  int said = 0;
  std::map<double, std::string> praise;
  for (const Line& l : lines)
    if (l.json["ev"].s == "sound" && l.json["file"].s.starts_with("m_random_"))
      praise[l.json["t"].n] = l.json["file"].s;
  for (const Line& l : lines) {
    said += l.json["ev"].s == "sound" && l.json["file"].s.starts_with("m_say_");
    if (l.json["ev"].s == "effect_stop") {
      EXPECT_EQ(praise.count(l.json["t"].n), 1u) << l.json["file"].s << " cut at " << l.json["t"].n;
    }
  }
  // The level's, the medicine's, the wand's, the bag's and the complete popup's.
  EXPECT_EQ(said, 5);
}

TEST(InstructionVoicePraise, OneVoiceAtATime) {
  // The sticks' line is asked for while the dose's praise speaks: it waits for the praise to end, and
  // the praise of the stick choice cuts it; the bag's line, asked for next, comes after that praise.
  std::vector<std::string> said;
  for (const Line& l : trace(kWakeUp)) {
    if (l.json["t"].n < 38 || l.json["t"].n > 42 || !l.json.has("file")) continue;
    const std::string& file = l.json["file"].s;
    if (l.json["ev"].s == "effect_stop") said.push_back("stop " + file);
    if (l.json["ev"].s != "sound") continue;
    if (file.starts_with("m_say_") || file.starts_with("m_random_")) said.push_back(file);
  }
  EXPECT_EQ(said, (std::vector<std::string>{"m_random_5.mp3", "m_say_wand.mp3", "stop m_say_wand.mp3",
                                            "m_random_1.mp3", "m_random_2.mp3", "m_say_bag.mp3"}));
}

}  // namespace
