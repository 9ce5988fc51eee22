// The real program playing by itself: the demo through all five levels, and the monkey on every
// screen, from a fresh store.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "host/demo/DemoPlans.h"
#include "store/SqliteStore.h"
#include "store/StoreKeys.h"
#include "tests/support/RunProgram.h"

namespace fs = std::filesystem;

namespace {

// What each level pays a first play-through, and the first daily bonus.
const std::map<std::string, int> kAwards = {
    {"Scene_Collect_Things", 15}, {"Scene_WakeUp", 120},         {"Scene_Doctor_Treatment", 60},
    {"Scene_Open_House", 0},      {"Scene_Sleeping_Section", 0},
};
constexpr int kFirstBonus = 100;

int number(const std::string& text, const std::string& pattern) {
  std::smatch m;
  if (!std::regex_search(text, m, std::regex(pattern))) return -1;
  return std::stoi(m[1]);
}

TEST(Demo, PlaysAllFiveLevelsToTheirPopupsAndEarnsTheirAwards) {
  auto r = test::runProgram(FAIRYDAY_PROGRAM, {"--headless", "--demo"}, {}, {}, 600);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("demo: 5 of 5 levels completed"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("skipped"), std::string::npos) << r.out;
  ASSERT_EQ(demoPlans().size(), kAwards.size());
  int expected = kFirstBonus;
  for (const auto& [scene, award] : kAwards) {
    EXPECT_NE(demoPlanFor(scene), nullptr) << scene << " has no plan";
    expected += award;
    EXPECT_EQ(number(r.out, scene + R"( (\d+))"), award) << r.out;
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
TEST_P(DemoFromAStore, PlaysAllFiveLevels) {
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
  EXPECT_NE(r.out.find("demo: 5 of 5 levels completed"), std::string::npos) << r.out << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Stores, DemoFromAStore,
    ::testing::Values(StoreCase{"BonusNotDue", {{"ARRVAL", 1}, {"DBCOUNT", 0}, {"DAY", 1}, {"coin", 295}}},
                      StoreCase{"LastLevelReached", {{"level", 4}, {"coin", 5}}},
                      StoreCase{"NoAdsAndRich", {{"remove_ads", 1}, {"coin", 2000000000}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Demo, AStepThatCannotFinishFailsNamingTheLevelAndTheStep) {
  // A damaged tray button: the level shows no picture to tap.
  fs::path overlay = fs::temp_directory_path() / ("fairyday-demo-" + std::to_string(::getpid()));
  fs::create_directories(overlay);
  std::ofstream(overlay / "sct_btn_1.png") << "not a picture";
  auto r = test::runProgram(FAIRYDAY_PROGRAM, {"--headless", "--demo"}, {},
                            {{"FAIRYDAY_ASSETS", overlay.string() + ":" + FAIRYDAY_PACK}}, 600);
  fs::remove_all(overlay);
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_NE(r.err.find("demo: Scene_Collect_Things did not finish: step 4 (tap sct_btn_1.png)"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.out.find("demo: FAILED, 0 of 5 levels completed"), std::string::npos) << r.out;
}

std::string withoutWallTime(std::string summary) {
  return std::regex_replace(summary, std::regex(R"( \([0-9.]+ s of wall time\))"), "");
}

TEST(Monkey, TheSameSeedPlaysTheSameRun) {
  auto a = test::runProgram(FAIRYDAY_PROGRAM, {"--monkey", "3000", "--seed", "9"});
  auto b = test::runProgram(FAIRYDAY_PROGRAM, {"--monkey", "3000", "--seed", "9"});
  auto c = test::runProgram(FAIRYDAY_PROGRAM, {"--monkey", "3000", "--seed", "10"});
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(c.status, 0) << c.err;
  EXPECT_EQ(withoutWallTime(a.out), withoutWallTime(b.out));
  EXPECT_NE(withoutWallTime(a.out), withoutWallTime(c.out));
  EXPECT_NE(a.out.find("monkey: seed 9, 3000 events"), std::string::npos) << a.out;
}

TEST(Monkey, TwentyThousandEventsVisitEveryScreenAndHoldEveryInvariant) {
  // A seed whose child reaches the coin store while its coins are short of the prices, so the
  // rewarded video is among the screens.
  auto r = test::runProgram(FAIRYDAY_PROGRAM, {"--monkey", "20000", "--seed", "5"}, {}, {}, 900);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("20000 events"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("deepest stack 2"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("screens visited 15 of 15"), std::string::npos) << r.out;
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
  EXPECT_GE(exits, 2) << "one exit line per launch";
  ASSERT_TRUE(traced.count("coin")) << r.out;
  // Presets are set between launches, outside any launch's trace; the last launch's writes are in the file.
  fairyday::SqliteStore file(store, fairyday::SqliteStore::OpenMode::Existing);
  for (const auto& [key, value] : file.entries()) EXPECT_TRUE(isStoredKey(key)) << key;
  EXPECT_EQ(file.find("coin"), traced["coin"]);
  fs::remove_all(dir);
}

struct BadFlags {
  const char* name;
  std::vector<std::string> args;
  const char* message;
};

class StressFlags : public ::testing::TestWithParam<BadFlags> {};

TEST_P(StressFlags, AreRefusedWithTheReason) {
  auto r = test::runProgram(FAIRYDAY_PROGRAM, GetParam().args);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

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
