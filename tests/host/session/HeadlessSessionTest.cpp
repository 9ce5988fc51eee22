/*
 * Plays scripts through complete headless sessions and checks the events, the exit status and the
 * pictures they leave behind. run() sets up the session with a store in memory and a listener that
 * collects events; the tests then pick events by name and compare times and values. The probe
 * scene reports the input it gets as "probe" events, which shows when and where scripted touches
 * arrive. Between them the tests cover the ways a session ends: a quit line, the end of the
 * script, the `until` time and the director's own end.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/action/Actions.h"
#include "engine/backends/null/MemoryStore.h"
#include "engine/scene/Layer.h"
#include "host/HeadlessHost.h"
#include "host/script/ScriptParser.h"
#include "tests/support/ProbeScene.h"

namespace {

// Allowance in seconds for the rounding error of a clock summed up from frames.
constexpr double kSlack = 1e-6;

// What one session leaves behind. The status starts at -1 so that it cannot be mistaken for the 0
// of a successful run.
struct HostRun {
  std::vector<eng::Event> events;
  int status = -1;

  std::vector<eng::Event> named(const std::string& ev) const {
    std::vector<eng::Event> out;
    for (const auto& e : events)
      if (e.ev == ev) out.push_back(e);
    return out;
  }
};

// Runs one session to its end and returns what it produced. Without a scene factory of its own, a
// test gets the probe scene.
HostRun run(const std::string& script, HostOptions options = {},
            GameSession::SceneFactory scene = test::createProbeScene) {
  HostRun r;
  GameSession::Config c;
  options.headless = true;
  c.options = options;
  std::istringstream in(script);
  c.script = parseScript(in, "test.txt");
  c.startScene = std::move(scene);
  // With an empty script there is no last line to stop after, so the caller has to end the session
  // in another way, such as by setting `until`.
  c.endWithScript = !script.empty();
  HostServices s;
  s.store = std::make_unique<eng::MemoryStore>();
  // The listener refers to the local result, so it must not be called after runHeadless has
  // returned.
  s.listener = [&r](const eng::Event& e) { r.events.push_back(e); };
  r.status = runHeadless(std::move(c), std::move(s));
  return r;
}

struct Expected {
  double t;
  const char* what;
  double x, y;
};

TEST(HeadlessSession, ScriptedTapsDragAndBackArriveAtTheirGameTimes) {
  HostRun r =
      run("at 1.0 tap 320 548\n"
          "at 2.0 drag 0.5 5 100 100 300 100\n"
          "at 3.0 back\n"
          "at 3.5 quit\n");
  // A tap gives a began and an ended at the same time. The drag covers 200 points in 5 moves over
  // 0.5 s, so it moves 40 points every 0.1 s, from 140 to 300, and ends where its last move
  // landed.
  const Expected want[] = {{1.0, "began", 320, 548}, {1.0, "ended", 320, 548}, {2.0, "began", 100, 100},
                           {2.1, "moved", 140, 100}, {2.2, "moved", 180, 100}, {2.3, "moved", 220, 100},
                           {2.4, "moved", 260, 100}, {2.5, "moved", 300, 100}, {2.5, "ended", 300, 100},
                           {3.0, "back", 0, 0}};
  auto probes = r.named("probe");
  ASSERT_EQ(probes.size(), std::size(want));
  for (std::size_t i = 0; i < probes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(probes[i].str("what"), want[i].what);
    // Steps are delivered at the first frame whose clock reaches them.
    EXPECT_GE(probes[i].t, want[i].t - kSlack);
    // A step may come late by less than one frame of 1/60 s, because it waits for the next frame.
    EXPECT_LT(probes[i].t, want[i].t + 1.0 / 60);
    EXPECT_NEAR(probes[i].num("x"), want[i].x, 1e-9);
    EXPECT_NEAR(probes[i].num("y"), want[i].y, 1e-9);
  }
  ASSERT_FALSE(r.events.empty());
  EXPECT_EQ(r.events.front().ev, "ad");
  auto scenes = r.named("scene");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0].str("op"), "run");
  EXPECT_EQ(scenes[0].str("scene"), "Probe");
  EXPECT_DOUBLE_EQ(scenes[0].t, 0);
  EXPECT_EQ(r.events.back().ev, "exit");
  EXPECT_NEAR(r.events.back().t, 3.5, kSlack);
  EXPECT_EQ(r.status, 0);
}

TEST(HeadlessSession, StopsAtUntilOrAfterTheLastScriptLine) {
  HostOptions until;
  until.until = 2.0;
  // The script is empty, so `until` alone ends this session.
  HostRun timed = run("", until);
  ASSERT_FALSE(timed.events.empty());
  EXPECT_EQ(timed.events.back().ev, "exit");
  EXPECT_NEAR(timed.events.back().t, 2.0, kSlack);
  EXPECT_EQ(timed.status, 0);

  // With --until the script may end earlier; a line at the very end time still runs.
  until.until = 1.0;
  // The tree at 1.0 falls exactly on the end time and still counts, which makes two. The tap at 5
  // lies beyond it, so no probe event may appear.
  HostRun both = run("at 0.2 tree\nat 1.0 tree\nat 5 tap 1 1\n", until);
  EXPECT_EQ(both.named("tree").size(), 2u);
  EXPECT_TRUE(both.named("probe").empty());
  EXPECT_NEAR(both.events.back().t, 1.0, kSlack);

  // With neither `until` nor quit, the session stops within a frame of its last line.
  HostRun scripted = run("at 0.75 tree\n");
  EXPECT_EQ(scripted.events.back().ev, "exit");
  EXPECT_NEAR(scripted.events.back().t, 0.75, 1.0 / 60);
}

TEST(HeadlessSession, EndsWhenTheDirectorEnds) {
  // The quit at 10 keeps the script from ending the session early; the scene's own action ends the
  // director after 1.25 s, long before that.
  HostRun r = run("at 10 quit\n", {}, [] {
    auto scene = test::createProbeScene();
    scene->runAction(eng::Sequence::create(
        {eng::DelayTime::create(1.25), eng::CallFunc::create([] { eng::engine().director().end(); })}));
    return scene;
  });
  auto scenes = r.named("scene");
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[1].str("op"), "end");
  EXPECT_EQ(r.events.back().ev, "exit");
  // Two frames of tolerance, since the action's own timing and the end of the session may each add
  // a frame.
  EXPECT_NEAR(r.events.back().t, 1.25, 1.0 / 30);
  EXPECT_EQ(r.status, 0);
}

TEST(HeadlessSession, TreeListsTheRunningScene) {
  HostRun r = run("at 0.5 tree\n");
  auto trees = r.named("tree");
  ASSERT_EQ(trees.size(), 1u);
  EXPECT_EQ(trees[0].str("scene"), "Probe");
  // get_if gives null when the field holds another type, so the check below fails cleanly instead
  // of throwing.
  const auto* nodes = std::get_if<eng::RawJson>(trees[0].find("nodes"));
  ASSERT_NE(nodes, nullptr);
  EXPECT_NE(nodes->text.find("\"path\":\"Probe\""), std::string::npos) << nodes->text;
  EXPECT_NE(nodes->text.find("\"path\":\"Probe/0\""), std::string::npos) << nodes->text;
}

TEST(HeadlessSession, AShotThatCannotBeWrittenIsAnErrorAndTheRunGoesOn) {
  // Shots go below the working folder.
  std::filesystem::path file = "fairyday-not-a-folder-" + std::to_string(::getpid());
  // A plain file takes the place of the folder the shot would need, so the picture cannot be
  // written. The temporary stream closes at once, and the file exists before the run starts.
  std::ofstream(file) << "x";
  HostRun r = run("at 0.5 shot " + (file / "frame.png").string() + "\nat 1 tree\n");
  std::filesystem::remove(file);
  auto errors = r.named("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].str("message").find("cannot write"), std::string::npos);
  // The tree half a second after the failed shot shows that the run went on; the failure shows up
  // at the end, as status 1 in both the exit event and the return value.
  EXPECT_EQ(r.named("tree").size(), 1u);
  EXPECT_EQ(r.events.back().ev, "exit");
  EXPECT_EQ(r.events.back().num("status"), 1);
  EXPECT_EQ(r.status, 1);
}

TEST(HeadlessSession, AShotIsAPngOfTheWindowSize) {
  std::filesystem::path path = "fairyday-shot-" + std::to_string(::getpid()) + ".png";
  HostOptions o;
  // An unusual size with unequal sides, so that a default size or swapped width and height would
  // be noticed.
  o.windowWidth = 123;
  o.windowHeight = 234;
  HostRun r = run("at 0.1 shot " + path.string() + "\n", o);
  EXPECT_EQ(r.status, 0);
  SDL_Surface* s = IMG_Load(path.string().c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  EXPECT_EQ(s->w, 123);
  EXPECT_EQ(s->h, 234);
  // The surface from IMG_Load belongs to the caller and has to be freed here.
  SDL_FreeSurface(s);
  std::filesystem::remove(path);
}

// Steps due at 0 must not run before the scene is in place: the tree has to list the scene with
// its child, and the tap has to reach it as began and ended.
TEST(HeadlessSession, StepsAtZeroReachTheFirstSceneInItsFirstFrame) {
  HostRun r =
      run("at 0 tree\nat 0 tap 320 548\nat 0 shot fairyday-at-zero-" + std::to_string(::getpid()) + ".png\n");
  std::filesystem::remove("fairyday-at-zero-" + std::to_string(::getpid()) + ".png");
  EXPECT_EQ(r.status, 0);
  auto trees = r.named("tree");
  ASSERT_EQ(trees.size(), 1u);
  EXPECT_EQ(trees[0].str("scene"), "Probe");
  const auto* nodes = std::get_if<eng::RawJson>(trees[0].find("nodes"));
  ASSERT_NE(nodes, nullptr);
  EXPECT_NE(nodes->text.find("\"path\":\"Probe/0\""), std::string::npos) << nodes->text;
  EXPECT_LT(trees[0].t, 1.0 / 60 + kSlack) << "in the first frame";
  auto probes = r.named("probe");
  ASSERT_EQ(probes.size(), 2u) << "the tap at 0 is heard";
  EXPECT_EQ(probes[0].str("what"), "began");
  EXPECT_EQ(probes[0].num("x"), 320);
  EXPECT_TRUE(r.named("error").empty());
}

}  // namespace
