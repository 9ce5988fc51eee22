/*
 * Runs the built program as a child process and checks what comes out: exit status, standard
 * output and error, the JSON trace, shots and the store file. The fixture gives a test its own
 * folder and environment, its run helpers start the program there, and its trace helpers turn the
 * output into events that can be filtered by kind. Suites derived from the fixture take rows of
 * data for refused command lines, failed writes and stop signals. The signal suite forks by
 * itself, because it needs the process id while the program is still running.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "store/SqliteStore.h"
#include "tests/host/MiniJson.h"
#include "tests/host/script/Utf8Check.h"
#include "tests/support/RunProgram.h"

namespace fs = std::filesystem;

namespace {

// A run of the real program in a fresh folder, with a stand-in home background in front of the pack.
class FairydayCli : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    // The process id separates test processes running side by side, and the counter separates
    // tests inside one process: the second test of process 812 gets fairyday-cli-812-1.
    dir = fs::temp_directory_path() /
          ("fairyday-cli-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(dir / "art");
    writeBackground(dir / "art" / "sh_bg.jpg");
  }
  void TearDown() override {
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail a test that has passed.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // A 640 x 1096 picture (the canvas size, like the real one) with a gradient, so frames are not flat.
  static void writeBackground(const fs::path& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 640, 1096, 24, SDL_PIXELFORMAT_RGB24);
    for (int y = 0; y < s->h; ++y) {
      // Rows are stepped by pitch, which is in bytes, because SDL may pad a row beyond its 640 * 3
      // = 1920 bytes of pixels.
      auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
      for (int x = 0; x < s->w; ++x) {
        // Multiplying before dividing keeps the integer result from collapsing to 0. Red runs from
        // 0 at the left to 639 * 255 / 640 = 254 at the right, and green does the same from top to
        // bottom.
        row[x * 3] = Uint8(x * 255 / 640);
        row[x * 3 + 1] = Uint8(y * 255 / 1096);
        row[x * 3 + 2] = 128;
      }
    }
    // JPEG is lossy, so the shot test counts different colours rather than comparing exact pixel
    // values.
    IMG_SaveJPG(s, path.string().c_str(), 90);
    SDL_FreeSurface(s);
  }

  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the program starts. It also makes the broken store files and the symlink targets.
  void writeScript(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

  // Never a window on the desk of whoever runs the tests: no display is known to the program.
  test::Environment environment() const {
    // SDL's dummy audio driver needs no sound device, so these runs behave the same on machines
    // with and without one.
    return {{"FAIRYDAY_ASSETS", (dir / "art").string() + ":" + FAIRYDAY_PACK},
            {"SDL_AUDIODRIVER", "dummy"},
            {"DISPLAY", std::nullopt},
            {"WAYLAND_DISPLAY", std::nullopt},
            {"SDL_VIDEODRIVER", std::nullopt}};
  }
  test::Finished run(const std::vector<std::string>& args) {
    // Tests pass file names relative to the test folder: "s.txt" is the file writeScript put in
    // dir, and a relative trace or shot is looked for there afterwards.
    return test::runProgram(FAIRYDAY_PROGRAM, args, dir, environment(), 30);
  }
  // The program under /bin/sh, named "$0" in `command`, for redirections and mounts.
  test::Finished runShell(const std::string& command, test::Environment env = {}) {
    // Entries in env replace defaults of the same name, and the other defaults stay.
    test::Environment all = environment();
    for (auto& [k, v] : env) all[k] = v;
    // With sh -c, the first argument after the command string becomes $0, which is why the
    // program's path follows it. The command can then quote "$0" and need not escape the path.
    return test::runProgram("/bin/sh", {"-c", command, FAIRYDAY_PROGRAM}, dir, all, 60);
  }
  // A file that does not exist reads as an empty string. The signal test relies on this while it
  // polls for a trace that has not been created yet.
  std::string read(const fs::path& file) const {
    std::ifstream in(dir / file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  // Parses one event per line and requires a numeric "t" and a string "ev" in each. These are
  // EXPECT checks, so a line lacking one is reported with its text and the following lines are
  // still examined.
  static std::vector<test::Json> lines(const std::string& text) {
    std::vector<test::Json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      test::Json e = test::Json::parse(line);
      EXPECT_EQ(e["t"].type, test::Json::Type::Number) << line;
      EXPECT_EQ(e["ev"].type, test::Json::Type::String) << line;
      out.push_back(e);
    }
    return out;
  }
  // Keeps the trace order, so element 0 of the result is the earliest event of that kind.
  static std::vector<test::Json> named(const std::vector<test::Json>& all, const std::string& ev) {
    std::vector<test::Json> out;
    for (const auto& e : all)
      if (e["ev"].s == ev) out.push_back(e);
    return out;
  }

  fs::path dir;
};

TEST_F(FairydayCli, ScriptedHeadlessRunTracesScenesTreeShotAndExit) {
  // The reader has to skip the # line for this run to succeed. The test makes no "out" folder, so
  // the program must create it for the shot.
  writeScript("s.txt",
              "# home screen\n"
              "at 0.5 tree\n"
              "at 1.0 shot out/home.png\n"
              "at 2.0 quit\n");
  // With the trace on standard output, everything printed there must parse as an event. The window
  // is smaller than the 640 x 1096 canvas, so the checks below can tell canvas units in the tree
  // from window pixels in the shot.
  auto r = run({"--headless", "--script", "s.txt", "--trace", "-", "--window", "360x616"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto events = lines(r.out);
  ASSERT_FALSE(events.empty());

  auto scenes = named(events, "scene");
  ASSERT_GE(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]["op"].s, "run");
  EXPECT_EQ(scenes[0]["scene"].s, "Scene_Home");
  EXPECT_EQ(scenes[0]["depth"].n, 1);
  EXPECT_EQ(scenes[0]["t"].n, 0);

  auto trees = named(events, "tree");
  ASSERT_EQ(trees.size(), 1u);
  EXPECT_NEAR(trees[0]["t"].n, 0.5, 1e-6);
  EXPECT_EQ(trees[0]["scene"].s, "Scene_Home");
  const auto& nodes = trees[0]["nodes"].items;
  ASSERT_GE(nodes.size(), 3u);
  EXPECT_EQ(nodes[0]["path"].s, "Scene_Home");
  std::set<std::string> paths;
  bool background = false;
  for (const auto& n : nodes) {
    for (const char* key : {"path", "image", "x", "y", "sx", "sy", "rot", "opacity", "visible", "z", "box"})
      EXPECT_TRUE(n.has(key)) << key;
    // insert gives false in second when the path is already in the set, which is how a duplicate
    // is caught.
    EXPECT_TRUE(paths.insert(n["path"].s).second) << "paths are unique: " << n["path"].s;
    if (n["image"].s != "sh_bg.jpg") continue;
    background = true;
    // The background is centred on the canvas, 640 / 2 = 320 and 1096 / 2 = 548, so its box starts
    // at 320 - 320 = 0 and 548 - 548 = 0 and covers the whole canvas.
    EXPECT_EQ(n["x"].n, 320);
    EXPECT_EQ(n["y"].n, 548);
    ASSERT_EQ(n["box"].items.size(), 4u);
    EXPECT_EQ(n["box"][0].n, 0);
    EXPECT_EQ(n["box"][1].n, 0);
    EXPECT_EQ(n["box"][2].n, 640);
    EXPECT_EQ(n["box"][3].n, 1096);
  }
  // Without this flag, a tree lacking the background would skip the position checks and still
  // pass.
  EXPECT_TRUE(background) << "the home background is in the tree";

  EXPECT_EQ(events.back()["ev"].s, "exit");
  EXPECT_EQ(events.back()["status"].n, 0);
  EXPECT_NEAR(events.back()["t"].n, 2.0, 1e-6);
  // Equal times are accepted, as events may share a moment; only a step backwards fails.
  for (std::size_t i = 1; i < events.size(); ++i)
    EXPECT_GE(events[i]["t"].n, events[i - 1]["t"].n) << "time order";

  SDL_Surface* shot = IMG_Load((dir / "out" / "home.png").string().c_str());
  // An ASSERT, because the lines below dereference the surface.
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  EXPECT_EQ(shot->w, 360);
  EXPECT_EQ(shot->h, 616);
  // Converting to four bytes per pixel lets a pixel be read as one Uint32, whatever layout the PNG
  // was loaded in.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  std::set<Uint32> colours;
  // Samples one pixel in seven both ways, 52 x 88 = 4576 for a 360 x 616 shot. The pitch is in
  // bytes, so it is divided by 4 to index Uint32 values.
  for (int y = 0; y < rgba->h; y += 7)
    for (int x = 0; x < rgba->w; x += 7)
      colours.insert(static_cast<Uint32*>(rgba->pixels)[y * (rgba->pitch / 4) + x]);
  EXPECT_GT(colours.size(), 10u) << "the frame is not one flat colour";
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(shot);
}

TEST_F(FairydayCli, StartSceneUntilAndTraceFile) {
  // There is no script to quit the run, so --until ends it and the exit event carries 1.5.
  auto r =
      run({"--headless", "--start", "Scene_Home", "--until", "1.5", "--trace", "trace.jsonl", "--seed", "7"});
  ASSERT_EQ(r.status, 0) << r.err;
  // A trace sent to a file must leave standard output empty.
  EXPECT_EQ(r.out, "");
  std::ifstream in(dir / "trace.jsonl");
  std::stringstream text;
  text << in.rdbuf();
  auto events = lines(text.str());
  ASSERT_FALSE(events.empty());
  auto scenes = named(events, "scene");
  ASSERT_FALSE(scenes.empty());
  EXPECT_EQ(scenes[0]["scene"].s, "Scene_Home");
  EXPECT_EQ(events.back()["ev"].s, "exit");
  EXPECT_NEAR(events.back()["t"].n, 1.5, 1e-6);
}

TEST_F(FairydayCli, AStandInVideoCreditsTheStoreFile) {
  auto r = run(
      {"--headless", "--store", "progress.db", "--start", "Reward_Video", "--until", "1", "--trace", "-"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto rewards = named(lines(r.out), "reward");
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0]["coins"].n, 50);
  // The test never made this file, so it must come from the run, which has ended by now. One
  // reward of 50 on a new store leaves COINS at 50.
  fairyday::SqliteStore store(dir / "progress.db", fairyday::SqliteStore::OpenMode::Existing);
  EXPECT_EQ(store.find("COINS"), 50);
}

TEST_F(FairydayCli, HelpListsEveryFlag) {
  auto r = run({"--help"});
  EXPECT_EQ(r.status, 0);
  // Flags are looked for anywhere in the text, so the wording and order of the help can change
  // freely.
  for (const char* flag : {"--headless", "--script", "--trace", "--store", "--start", "--window", "--seed",
                           "--until", "--ads", "--help"})
    EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
}

TEST_F(FairydayCli, AnUnreadableStoreStopsTheGameWithAnErrorAndStaysAsItWas) {
  const std::string text = "this is not a progress store, and it must stay as it is\n";
  writeScript("broken.db", text);
  auto r = run({"--headless", "--store", "broken.db", "--trace", "-"});
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("is not a readable progress store"), std::string::npos) << r.err;
  auto all = lines(r.out);
  ASSERT_EQ(all.size(), 2u) << r.out;  // nothing of the game ran
  EXPECT_EQ(all[0]["ev"].s, "error");
  EXPECT_NE(all[0]["message"].s.find("broken.db"), std::string::npos);
  EXPECT_EQ(all[1]["ev"].s, "exit");
  // The trace must report the same status as the process itself, whatever that non-zero value is.
  EXPECT_EQ(all[1]["status"].n, r.status);
  std::ifstream broken(dir / "broken.db", std::ios::binary);
  // The whole file is compared byte for byte, so a change anywhere in it would show.
  std::string kept((std::istreambuf_iterator<char>(broken)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, text);
  // SQLite names its write-ahead log by adding -wal to the database name, so a leftover here would
  // mean the file had been opened as a database in that mode.
  EXPECT_FALSE(fs::exists(dir / "broken.db-wal"));
}

struct BadInput {
  // Becomes the last part of the test's name, so it must be unique in the suite and hold nothing
  // but letters, digits and underscores.
  const char* name;
  std::vector<std::string> args;
  // A piece of the expected error text, found anywhere in standard error.
  const char* message;
};

// FairydayCli already derives from ::testing::Test, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FairydayRefuses : public FairydayCli, public ::testing::WithParamInterface<BadInput> {};

TEST_P(FairydayRefuses, BeforeAnythingRuns) {
  writeScript("good.txt", "at 1 tap 10 10\n");
  writeScript("bad.txt", "at 1 tap 10 10\n\nat 2 tap 10\n");
  writeScript("broken.db", "this is not a progress store, and it must stay as it is\n");
  // Shots that would write through a symlink, onto a file a symlink names, or onto a folder.
  writeScript("victim.txt", "keep me\n");
  fs::create_directories(dir / "elsewhere");
  fs::create_symlink(dir / "elsewhere", dir / "linked");
  fs::create_symlink(dir / "victim.txt", dir / "victim.png");
  fs::create_directories(dir / "folder.png");
  writeScript("through-link.txt", "at 1 tree\nat 2 shot linked/x.png\n");
  writeScript("onto-link.txt", "at 1 shot victim.png\n");
  writeScript("onto-folder.txt", "at 1 shot folder.png\n");
  writeScript("far.txt", "at 1 tree\nat 1e12 tap 1 2\n");
  fs::create_symlink(dir / "victim.txt", dir / "victim.jsonl");
  // The row's own --trace, if any, comes later and wins.
  std::vector<std::string> args = GetParam().args;
  args.insert(args.begin(), {"--trace", "trace.jsonl"});
  auto r = run(args);
  // Status 2 marks a refused start; failed writes during a run end with 1 in the full-disk tests
  // below.
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(fs::exists(dir / "trace.jsonl")) << "no trace of a started game";
  std::ifstream broken(dir / "broken.db");
  std::string kept;
  std::getline(broken, kept);
  EXPECT_EQ(kept, "this is not a progress store, and it must stay as it is");
  std::ifstream victim(dir / "victim.txt");
  std::getline(victim, kept);
  EXPECT_EQ(kept, "keep me");
  // "linked" points to this folder, so a shot or trace written through the symlink would land
  // here.
  EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
  // The same with the trace on standard output: nothing at all is written there.
  if (std::find(GetParam().args.begin(), GetParam().args.end(), "--trace") != GetParam().args.end()) return;
  // Unlike an unreadable store, which leaves an error and an exit event in the trace, a refusal
  // comes before any event is written. In the MissingValue row --seed is now followed by --trace
  // instead of ending the line, so this second run checks the status and the empty output, not the
  // message.
  args.push_back("--trace");
  args.push_back("-");
  auto again = run(args);
  EXPECT_EQ(again.status, 2);
  EXPECT_EQ(again.out, "");
}

// Messages about a script line start with the file and line number, as in bad.txt:3. /dev/zero
// never ends, so its row passes only if the reader stops at its size limit. The week limit is 7 *
// 24 * 3600 = 604800 seconds. The function at the end names a test after its row.
INSTANTIATE_TEST_SUITE_P(
    Cases, FairydayRefuses,
    ::testing::Values(
        BadInput{"UnknownFlag", {"--headless", "--fast"}, "unknown flag --fast"},
        BadInput{"PlayAlone", {"--headless", "--play-alone"}, "unknown flag --play-alone"},
        BadInput{"MissingValue", {"--headless", "--seed"}, "--seed needs a value"},
        BadInput{"MissingScript",
                 {"--headless", "--script", "nothing-here.txt"},
                 "cannot read script nothing-here.txt"},
        BadInput{
            "BadScriptLine", {"--headless", "--script", "bad.txt"}, "bad.txt:3: expected 'at T tap X Y'"},
        BadInput{"UnknownScene",
                 {"--headless", "--script", "good.txt", "--start", "Scene_Nowhere"},
                 "unknown scene 'Scene_Nowhere' for --start; known scenes: Scene_Home"},
        BadInput{"BadWindow", {"--headless", "--window", "540by925"}, "--window expects WIDTHxHEIGHT"},
        BadInput{"BadSeed", {"--headless", "--seed", "seven"}, "--seed expects a whole number"},
        BadInput{"BadUntil", {"--headless", "--until", "-1"}, "--until expects a number of seconds"},
        BadInput{"BadAds", {"--headless", "--ads", "real"}, "--ads expects sim or log"},
        BadInput{"UntilBeyondAWeek", {"--headless", "--until", "1e12"}, "at most 604800 (one week)"},
        BadInput{"ScriptTimeBeyondAWeek",
                 {"--headless", "--script", "far.txt"},
                 "far.txt:2: the time must be at most"},
        BadInput{"EndlessScript", {"--headless", "--script", "/dev/zero"}, "is larger than 4 MB"},
        BadInput{"ShotThroughASymlink",
                 {"--headless", "--script", "through-link.txt"},
                 "through-link.txt:2: a shot is never written through a symlink: 'linked'"},
        BadInput{"ShotOntoASymlink",
                 {"--headless", "--script", "onto-link.txt"},
                 "onto-link.txt:1: a shot is never"},
        BadInput{
            "ShotOntoAFolder", {"--headless", "--script", "onto-folder.txt"}, "onto-folder.txt:1: the shot"},
        BadInput{"TraceOntoASymlink",
                 {"--headless", "--trace", "victim.jsonl"},
                 "cannot write the trace to victim.jsonl: it is a symlink"},
        BadInput{"TraceThroughASymlink",
                 {"--headless", "--trace", "linked/trace.jsonl"},
                 "cannot write the trace to linked/trace.jsonl: linked is a symlink"},
        BadInput{"TraceOntoAFolder",
                 {"--headless", "--trace", "elsewhere"},
                 "cannot write the trace to elsewhere"},
        BadInput{"WindowWithoutADisplay",
                 {"--script", "good.txt"},
                 "fairyday: no display: run under a desktop session, or use --headless\n"},
        // The real mistake comes before the missing display.
        BadInput{"BadScriptWithoutADisplay", {"--script", "bad.txt"}, "bad.txt:3: expected 'at T tap X Y'"},
        BadInput{"MissingScriptWithoutADisplay",
                 {"--script", "nothing-here.txt"},
                 "cannot read script nothing-here.txt"},
        BadInput{
            "UnknownSceneWithoutADisplay", {"--start", "Scene_Nowhere"}, "unknown scene 'Scene_Nowhere'"}),
    [](const ::testing::TestParamInfo<BadInput>& test) { return std::string(test.param.name); });

// Failed writes of the trace or a shot: an error, a failure status, and no half-written picture.
struct FullDisk {
  const char* name;
  const char* command;  // "$0" is the program; a 24 kB tmpfs is mounted on "small"
  const char* message;
  // When true, command holds just the program's arguments, because the mount prefix already ends
  // with the program. When false, command is a complete shell command.
  bool mount;   // run in a mount namespace with the small tmpfs
  bool traced;  // the `error` line reaches a trace that can still be written
};

class FairydayOnAFullDisk : public FairydayCli, public ::testing::WithParamInterface<FullDisk> {};

TEST_P(FairydayOnAFullDisk, FailsWithAnErrorAndLeavesNoHalfWrittenShot) {
  // The first tree precedes the failing shot and the second follows it, so two trees in the trace
  // show that the run continued. The shot must need more room than the small disk has.
  writeScript("s.txt", "at 0.5 tree\nat 1 shot small/out/frame.png\nat 2 tree\n");
  // Six trees give the trace the bulk it needs to overflow the 24 kB disk.
  writeScript("t.txt", "at 0.5 tree\nat 1 tree\nat 2 tree\nat 3 tree\nat 4 tree\nat 5 tree\n");
  // The mount point for the small tmpfs; in rows without a mount it stays an ordinary folder.
  fs::create_directories(dir / "small");
  // A private mount namespace, so no test leaves a mount behind; the folder is listed before it goes.
  std::string mount =
      "unshare -rm sh -c 'mount -t tmpfs -o size=24k none small || exit 77; \"$0\" \"$@\"; s=$?; "
      "ls -aR small > listing.txt; exit $s' \"$0\" ";
  std::string command = GetParam().command;
  bool needsMount = GetParam().mount;
  // The outer shell expands the "$0" that ends the prefix, so the program becomes $0 of the inner
  // shell and the words of command become its "$@". unshare -r maps the user to root inside the
  // namespace, which is what permits the mount. The program's status is kept in s because ls would
  // overwrite it.
  auto r = runShell(needsMount ? mount + command : command);
  // 77 is what the inner script returns when the mount is refused, and a failing unshare puts its
  // own name in the error text. This must precede the status check, so that a machine without
  // namespaces skips instead of failing.
  if (r.status == 77 || (needsMount && r.err.find("unshare") != std::string::npos))
    GTEST_SKIP() << "cannot mount a small tmpfs here: " << r.err;
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
  if (needsMount) {
    // The tmpfs is gone once the namespace ends, so this listing is the way to see what was left.
    // It covers hidden names and subfolders, small/out among them.
    std::string listing = read("listing.txt");
    EXPECT_EQ(listing.find("frame.png"), std::string::npos) << listing;
    EXPECT_EQ(listing.find(".part"), std::string::npos) << listing;
  }
  // This row's trace lies outside the small disk, so the failure can be recorded in it.
  if (GetParam().traced) {
    auto all = lines(read("trace.jsonl"));
    ASSERT_FALSE(all.empty());
    auto errors = named(all, "error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0]["message"].s.find(GetParam().message), std::string::npos);
    EXPECT_EQ(named(all, "tree").size(), 2u) << "the run goes on";
    EXPECT_EQ(all.back()["ev"].s, "exit");
    // The failed shot does not stop the run, but it must still be remembered in the final status.
    EXPECT_EQ(all.back()["status"].n, 1);
  }
}

// On Linux, /dev/full fails writes with "No space left on device", so the first two rows need no
// mount. exec replaces the shell with the program, so the status seen is the program's own.
INSTANTIATE_TEST_SUITE_P(
    Cases, FairydayOnAFullDisk,
    ::testing::Values(FullDisk{"TraceToDevFull", "exec \"$0\" --headless --script t.txt --trace /dev/full",
                               "cannot write the trace to /dev/full: No space left on device", false, false},
                      FullDisk{"TraceOnStandardOutputToDevFull",
                               "exec \"$0\" --headless --script t.txt --trace - >/dev/full",
                               "cannot write the trace to standard output: No space left on device", false,
                               false},
                      FullDisk{"TraceToAFullDisk", "--headless --script t.txt --trace small/trace.jsonl",
                               "cannot write the trace to small/trace.jsonl: No space left on device", true,
                               false},
                      FullDisk{"ShotToAFullDisk", "--headless --script s.txt --trace trace.jsonl",
                               "cannot write small/out/frame.png: No space left on device", true, true}),
    [](const ::testing::TestParamInfo<FullDisk>& test) { return std::string(test.param.name); });

TEST_F(FairydayCli, TraceLinesAreValidJsonWhateverBytesAPathHas) {
  // A store path and a shot path with bytes that are not UTF-8; both end up in `error` lines.
  const std::string bad = "bad\xff\xfe\xc3name";
  // 0xff and 0xfe never occur in UTF-8, and 0xc3 opens a two-byte sequence that the "n" after it
  // cannot complete, so there are three stray bytes. The "n" also ends the hex escape, as it is
  // not a hex digit.
  writeScript(bad + ".db", "this is not a progress store\n");
  // A name too long for the file system fails only when the shot is written.
  writeScript("s.txt", "at 0.5 shot " + bad + std::string(300, 'x') + ".png\n");
  for (const auto& args : {std::vector<std::string>{"--headless", "--store", bad + ".db", "--trace", "-"},
                           std::vector<std::string>{"--headless", "--script", "s.txt", "--trace", "-"}}) {
    auto r = run(args);
    EXPECT_NE(r.status, 0);
    auto all = lines(r.out);
    auto errors = named(all, "error");
    ASSERT_EQ(errors.size(), 1u) << r.out;
    // U+FFFD is the bytes EF BF BD in UTF-8, so three stray bytes must read as three such groups,
    // not be merged into one or dropped.
    EXPECT_NE(errors[0]["message"].s.find("bad\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbdname"), std::string::npos)
        << "each stray byte reads U+FFFD";
    // The complete output is checked, so a raw byte in an event other than the error fails as
    // well.
    EXPECT_TRUE(test::isUtf8(r.out)) << r.out;
  }
}

struct StopSignal {
  const char* name;
  int signal;
};

class FairydayStops : public FairydayCli, public ::testing::WithParamInterface<StopSignal> {};

TEST_P(FairydayStops, PromptlyOnASignalWithTheTraceClosed) {
  // The trace path is absolute because the child keeps the test's working directory and is not
  // moved into dir.
  std::string program = FAIRYDAY_PROGRAM, trace = (dir / "trace.jsonl").string();
  // 600000 seconds stays under the accepted maximum of 604800 and is long enough that the signal,
  // not the time limit, should end the run.
  std::vector<std::string> args{program, "--headless", "--until", "600000", "--trace", trace};
  pid_t pid = fork();
  if (pid == 0) {
    // Input and output go to /dev/null, while standard error stays connected, so messages from the
    // program appear in the test log.
    int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, 0);
    dup2(devnull, 1);
    // execv wants a null-terminated array of char pointers. They point into args, which must stay
    // unchanged until the call.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Set after the fork, so the test process keeps its own environment.
    setenv("FAIRYDAY_ASSETS", ((dir / "art").string() + ":" + FAIRYDAY_PACK).c_str(), 1);
    execv(program.c_str(), argv.data());
    // Reached only if execv fails. _exit skips the exit handlers and buffered output copied from
    // the test process, and 127 is the shell's usual status for a command that could not be run.
    _exit(127);
  }
  ASSERT_GT(pid, 0);
  // The run is under way once its first scene is in the trace.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Polls every 10 ms for at most 30 s. A signal sent sooner could arrive before the program
  // handles it and end the process by default action.
  while (read("trace.jsonl").find("\"scene\"") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline)
    usleep(10000);
  kill(pid, GetParam().signal);
  int status = 0;
  pid_t done = 0;
  deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // WNOHANG makes waitpid return 0 while the child is running and its pid once it has ended, so
  // the wait can have a time limit.
  while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
    usleep(10000);
  if (done == 0) {
    // SIGKILL cannot be caught, so the blocking wait returns, and neither a running child nor a
    // zombie is left behind.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "still running 10 s after the signal";
  }
  ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, not by the program";
  // This follows the shell's convention: SIGTERM is 15 and gives 143, SIGINT is 2 and gives 130.
  EXPECT_EQ(WEXITSTATUS(status), 128 + GetParam().signal);
  // The process has ended, so the trace is final. A last line cut off by the signal would not
  // parse as an event.
  auto all = lines(read("trace.jsonl"));
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.back()["ev"].s, "exit");
  EXPECT_EQ(all.back()["status"].n, 128 + GetParam().signal);
  // A time below the limit shows that the run was cut short instead of reaching --until.
  EXPECT_LT(all.back()["t"].n, 600000);
}

INSTANTIATE_TEST_SUITE_P(Signals, FairydayStops,
                         ::testing::Values(StopSignal{"Term", SIGTERM}, StopSignal{"Interrupt", SIGINT}),
                         [](const ::testing::TestParamInfo<StopSignal>& test) {
                           return std::string(test.param.name);
                         });

TEST_F(FairydayCli, WithoutASoundCardOnlyTheGamesOwnLineShows) {
  // A window on the offscreen video driver, and sound through ALSA on a machine with no card.
  if (fs::exists("/dev/snd")) GTEST_SKIP() << "this machine has a sound card";
  test::Environment env = environment();
  // This replaces the unset video driver from environment(). SDL's offscreen driver needs no
  // display, so the program can run without --headless and go on to open sound.
  env["SDL_VIDEODRIVER"] = "offscreen";
  env["SDL_AUDIODRIVER"] = "alsa";
  // The sound library's own set-up leaks when no card opens; under the sanitizers that report is not
  // ours, and this run is about what is printed.
  env["ASAN_OPTIONS"] = "detect_leaks=0";
  // Calls runProgram directly because run() always uses the default environment, with its dummy
  // sound driver.
  auto r = test::runProgram(FAIRYDAY_PROGRAM, {"--until", "0.2", "--store", "progress.db"}, dir, env, 30);
  EXPECT_EQ(r.status, 0) << r.err;
  // rfind with position 0 can match only at the very start, so this is a test for the prefix.
  EXPECT_EQ(r.err.rfind("fairyday: no sound device", 0), 0u) << r.err;
  // Exactly one newline means that the sound library added no lines of its own.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

}  // namespace
