// The real program playing by itself: the demo through every level of the table, and the monkey on
// every screen, from a fresh store.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "defs/Levels.h"
#include "host/demo/DemoPlans.h"
#include "store/SqliteStore.h"
#include "store/StoreKeys.h"
#include "tests/support/RunProgram.h"

namespace fs = std::filesystem;

namespace {

// What the levels known here pay a first play-through (a level not listed may pay anything), and the
// first daily bonus.
const std::map<std::string, int> kAwards = {
    {"Scene_Collect_Things", 15}, {"Scene_WakeUp", 120},         {"Scene_Doctor_Treatment", 60},
    {"Scene_Open_House", 0},      {"Scene_Sleeping_Section", 0},
};
// Counted apart from the levels, since the summary names the bonus separately as well as within
// the coins earned.
constexpr int kFirstBonus = 100;

// Returns the first group of the first match, so the pattern needs one group around digits. No
// match gives -1, which no award can equal: a level that pays 0 must still be printed.
int number(const std::string& text, const std::string& pattern) {
  std::smatch m;
  if (!std::regex_search(text, m, std::regex(pattern))) return -1;
  return std::stoi(m[1]);
}

// "N of N levels completed", N the levels in the table.
std::string allLevels() {
  return std::to_string(kLevelCount) + " of " + std::to_string(kLevelCount) + " levels completed";
}

TEST(Demo, PlaysEveryLevelOfTheTableToItsPopupAndEarnsItsAward) {
  auto r = test::runProgram(FAIRYDAY_PROGRAM, {"--headless", "--demo"}, {}, {}, 600);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("demo: " + allLevels()), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("skipped"), std::string::npos) << r.out;
  int expected = kFirstBonus;
  for (const LevelConfig& level : kLevels) {
    const std::string scene = level.className;
    const int award = number(r.out, scene + R"( (\d+))");
    EXPECT_GE(award, 0) << scene << " is not in the summary: " << r.out;
    if (auto known = kAwards.find(scene); known != kAwards.end()) {
      EXPECT_EQ(award, known->second) << r.out;
    }
    expected += award;
  }
  EXPECT_EQ(number(r.out, R"(coins earned (\d+))"), expected) << r.out;
  EXPECT_EQ(number(r.out, R"(\(bonus (\d+))"), kFirstBonus) << r.out;
}

struct StoreCase {
  const char* name;
  std::vector<std::pair<std::string, std::int32_t>> stored;
};

class DemoFromAStore : public ::testing::TestWithParam<StoreCase> {};

// Whatever the store holds, the demo finds its way through every level.
TEST_P(DemoFromAStore, PlaysEveryLevel) {
  const fs::path dir = fs::temp_directory_path() / ("fairyday-demo-store-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path path = dir / "progress.db";
  {
    fairyday::SqliteStore store(path, fairyday::SqliteStore::OpenMode::CreateIfMissing);
    store.update([&](const fairyday::SqliteStore::Reader&) { return GetParam().stored; });
  }
  auto r =
      test::runProgram(FAIRYDAY_PROGRAM, {"--headless", "--demo", "--store", path.string()}, {}, {}, 600);
  fs::remove_all(dir);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("demo: " + allLevels()), std::string::npos) << r.out << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Stores, DemoFromAStore,
    ::testing::Values(StoreCase{"BonusNotDue", {{"ARRVAL", 1}, {"DBCOUNT", 0}, {"DAY", 1}, {"coin", 295}}},
                      StoreCase{"LastLevelReached", {{"level", kLevelCount - 1}, {"coin", 5}}},
                      StoreCase{"NoAdsAndRich", {{"remove_ads", 1}, {"coin", 2000000000}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Demo, AStepThatCannotFinishFailsNamingTheLevelAndTheStep) {
  // A damaged picture in the toothpaste game that the first level pushes: its oil cannot be found.
  fs::path overlay = fs::temp_directory_path() / ("fairyday-demo-" + std::to_string(::getpid()));
  fs::create_directories(overlay);
  std::ofstream(overlay / "stp_oil.png") << "not a picture";
  auto r = test::runProgram(FAIRYDAY_PROGRAM, {"--headless", "--demo"}, {},
                            {{"FAIRYDAY_ASSETS", overlay.string() + ":" + FAIRYDAY_PACK}}, 600);
  fs::remove_all(overlay);
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  const std::string first = std::string("demo: ") + kLevels[0].className + " did not finish: step ";
  EXPECT_NE(r.err.find(first), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("(drag stp_oil.png onto stp_bowl_front.png) failed after"), std::string::npos)
      << r.err;
  EXPECT_NE(r.out.find("demo: FAILED, 0 of " + std::to_string(kLevelCount) + " levels completed"),
            std::string::npos)
      << r.out;
}

// Cuts out a part such as " (12.3 s of wall time)", the one piece of the summary that depends on
// the machine's speed.
std::string withoutWallTime(std::string summary) {
  return std::regex_replace(summary, std::regex(R"( \([0-9.]+ s of wall time\))"), "");
}

TEST(Monkey, TheSameSeedPlaysTheSameRun) {
  auto a = test::runProgram(FAIRYDAY_PROGRAM, {"--monkey", "3000", "--seed", "9"});
  auto b = test::runProgram(FAIRYDAY_PROGRAM, {"--monkey", "3000", "--seed", "9"});
  auto c = test::runProgram(FAIRYDAY_PROGRAM, {"--monkey", "3000", "--seed", "10"});
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(c.status, 0) << c.err;
  // What is compared is the printed summary, not each event of the two runs.
  EXPECT_EQ(withoutWallTime(a.out), withoutWallTime(b.out));
  EXPECT_NE(withoutWallTime(a.out), withoutWallTime(c.out));
  EXPECT_NE(a.out.find("monkey: seed 9, 3000 events"), std::string::npos) << a.out;
}

TEST(Monkey, TwentyThousandEventsHoldEveryInvariantAndSomeSeedVisitsEveryScreen) {
  // Whether a run meets the coin store short of coins (and so the rewarded video) is the seed's luck:
  // every run must hold the invariants, and one of the first seeds must visit every screen.
  bool everyScreen = false;
  std::string last;
  for (int seed = 1; seed <= 20 && !everyScreen; ++seed) {
    auto r = test::runProgram(FAIRYDAY_PROGRAM, {"--monkey", "20000", "--seed", std::to_string(seed)}, {}, {},
                              900);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("20000 events"), std::string::npos) << r.out;
    const int visited = number(r.out, R"(screens visited (\d+) of)");
    EXPECT_GT(visited, 0) << r.out;
    everyScreen = number(r.out, R"(screens visited \d+ of (\d+))") == visited &&
                  r.out.find("deepest stack 2") != std::string::npos;
    last = r.out;
  }
  EXPECT_TRUE(everyScreen) << last;
}

// The monkey plays on the store file it is given, through every launch, and traces what it does.
TEST(Monkey, PlaysOnTheGivenStoreFileAndTracesEveryLaunch) {
  const fs::path dir = fs::temp_directory_path() / ("fairyday-monkey-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path store = dir / "progress.db";
  const fs::path trace = dir / "trace.jsonl";
  auto r = test::runProgram(FAIRYDAY_PROGRAM, {"--monkey", "6000", "--seed", "4", "--store", store.string(),
                                               "--trace", trace.string()});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  std::ifstream in(trace);
  std::string line;
  std::map<std::string, std::int32_t> traced;
  int exits = 0;
  while (std::getline(in, line)) {
    std::smatch m;
    if (std::regex_search(line, m, std::regex(R"re("ev":"store","key":"([^"]+)","value":(-?\d+))re")))
      traced[m[1]] = std::stoi(m[2]);
    exits += line.find(R"("ev":"exit")") != std::string::npos;
  }
  EXPECT_EQ(exits, number(r.out, R"((\d+) launches)")) << "one exit line per launch: " << r.out;
  ASSERT_TRUE(traced.count("coin")) << r.out;
  // Presets are set between launches, outside any launch's trace; the last launch's writes are in the file.
  fairyday::SqliteStore file(store, fairyday::SqliteStore::OpenMode::Existing);
  for (const auto& [key, value] : file.entries()) EXPECT_TRUE(isStoredKey(key)) << key;
  EXPECT_EQ(file.find("coin"), traced["coin"]);
  fs::remove_all(dir);
}

// `message` is a fragment of the expected error, so its wording may go on after it.
struct BadFlags {
  const char* name;
  std::vector<std::string> args;
  const char* message;
};

class StressFlags : public ::testing::TestWithParam<BadFlags> {};

// Status 2 sets a refused command line apart from a run that failed.
TEST_P(StressFlags, AreRefusedWithTheReason) {
  auto r = test::runProgram(FAIRYDAY_PROGRAM, GetParam().args);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

// The first message stops before the upper limit, so that number can change without touching this
// row. The last three rows use flags that are given together but exclude each other.
INSTANTIATE_TEST_SUITE_P(
    Refused, StressFlags,
    ::testing::Values(
        BadFlags{"NoEvents", {"--monkey", "0"}, "--monkey expects a number of events from 1 to"},
        BadFlags{"NotANumber", {"--monkey", "many"}, "--monkey expects a number of events"},
        BadFlags{"DemoAndMonkey", {"--headless", "--demo", "--monkey", "5"}, "give only one of them"},
        BadFlags{"DemoAndScript", {"--headless", "--demo", "--script", "x.txt"}, "give only one of them"},
        BadFlags{"DemoElsewhere", {"--headless", "--demo", "--start", "Scene_Age"}, "drop --start"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
