// A restless child: random taps, drags, presses held too long and back keys for minutes of game
// time, through every screen it happens to reach. Nothing may crash, hang, miss a file or report an error.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "tests/host/MiniJson.h"
#include "tests/support/RunProgram.h"

namespace fs = std::filesystem;

namespace {

// Spots a child aims at: the buttons of the front screens, plus anywhere at all.
const int kSpots[][2] = {{420, 548}, {520, 148}, {500, 98},  {395, 758}, {535, 758}, {120, 968}, {520, 968},
                         {320, 768}, {120, 548}, {520, 548}, {550, 348}, {550, 228}, {550, 108}, {375, 613}};

std::string randomScript(unsigned seed, double seconds) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> gap(0.05, 0.6), x(0, 640), y(0, 1096), jitter(-25, 25);
  std::uniform_int_distribution<int> kind(0, 99), spot(0, int(std::size(kSpots)) - 1);
  std::string out;
  char line[160];
  for (double t = 0.5; t < seconds; t += gap(rng)) {
    int k = kind(rng);
    double px = x(rng), py = y(rng);
    if (k < 45) {
      int s = spot(rng);
      px = kSpots[s][0] + jitter(rng);
      py = kSpots[s][1] + jitter(rng);
    }
    if (k < 70) {
      std::snprintf(line, sizeof line, "at %.3f tap %.0f %.0f\n", t, px, py);
    } else if (k < 82) {
      std::snprintf(line, sizeof line, "at %.3f drag 0.4 8 %.0f %.0f %.0f %.0f\n", t, px, py, x(rng), y(rng));
      t += 0.45;
    } else if (k < 90) {
      std::snprintf(line, sizeof line, "at %.3f down %.0f %.0f\nat %.3f up %.0f %.0f\n", t, px, py, t + 1.2,
                    x(rng), y(rng));
      t += 1.25;
    } else {
      std::snprintf(line, sizeof line, "at %.3f back\n", t);
    }
    out += line;
  }
  return out + "at " + std::to_string(seconds) + " quit\n";
}

class Monkey : public ::testing::TestWithParam<unsigned> {};

TEST_P(Monkey, PlaysForFiveMinutesWithoutAFault) {
  fs::path dir = fs::temp_directory_path() /
                 ("fairyday-monkey-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam()));
  fs::create_directories(dir);
  std::ofstream(dir / "monkey.txt") << randomScript(GetParam(), 300);
  auto r = test::runProgram(FAIRYDAY_PROGRAM,
                            {"--headless", "--script", "monkey.txt", "--trace", "trace.jsonl", "--store",
                             "p.db", "--seed", std::to_string(GetParam())},
                            dir, {{"FAIRYDAY_ASSETS", FAIRYDAY_PACK}}, 120);
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(dir / "trace.jsonl");
  int scenes = 0;
  std::string last;
  double lastTime = 0;
  bool saidYes = false;
  for (std::string line; std::getline(in, line);) {
    test::Json e = test::Json::parse(line);
    EXPECT_NE(e["ev"].s, "error") << line;
    EXPECT_NE(e["ev"].s, "missing") << line;
    if (e["ev"].s == "scene") ++scenes;
    if (e["ev"].s == "scene" && e["op"].s == "end") saidYes = true;
    last = e["ev"].s;
    lastTime = e["t"].n;
  }
  EXPECT_EQ(last, "exit");
  EXPECT_GT(scenes, 1) << "the child got nowhere";
  // It plays to the end of the script, unless the child said "yes" to leaving the game.
  EXPECT_TRUE(lastTime > 299 || saidYes) << "stopped at " << lastTime;
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

}  // namespace
