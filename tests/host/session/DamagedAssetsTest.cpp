/*
 * Runs whole headless sessions on a folder of good and damaged pictures, fonts, particle files and
 * sounds, and checks that damage is reported without stopping the game. The fixture writes the
 * files before each test and removes them afterwards. The results are read from the events the
 * session sends to its listener: "missing" events with a file and a reason, and "sound" events for
 * the play calls.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/backends/null/MemoryStore.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "host/HeadlessHost.h"
#include "host/script/ScriptParser.h"
#include "tests/support/DamagedFiles.h"

namespace fs = std::filesystem;

namespace {

// A headless run (the host's own renderer and sound) of a scene that uses damaged and sound files of
// each kind, from a folder of its own.
class DamagedAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("fairyday-damaged-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    test::writeDamagedFiles(dir);
  }
  void TearDown() override {
    // With an error code remove_all reports a failure there instead of throwing, so a failed
    // cleanup does not fail the test.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Plays the script over one scene that uses the files, and returns the events in the order they
  // came. The exit status goes to the member `status`, because the return value is taken.
  std::vector<eng::Event> run(const std::string& script) {
    std::vector<eng::Event> events;
    GameSession::Config c;
    c.options.headless = true;
    std::istringstream in(script);
    c.script = parseScript(in, "test.txt");
    c.assetFolders = {dir.string()};
    c.endWithScript = true;
    // The scene is made in a callback because it needs the engine of the running session: the
    // music is started through eng::engine().
    c.startScene = [] {
      auto scene = eng::Scene::create();
      scene->setName("Damaged");
      auto* layer = scene->add(std::make_unique<eng::Layer>());
      for (const char* picture :
           {"good.png", "cut.png", "header_only.png", "huge.png", "huge.jpg", "text.png"})
        layer->add(eng::Sprite::create(picture));
      // Each font is asked for by two labels with different sizes and texts, so a report made per
      // label or per size would show up as a duplicate.
      for (const char* font : {"good.ttf", "cut.ttf", "empty.ttf"}) {
        layer->add(eng::Label::create("12", font, 30));
        layer->add(eng::Label::create("345", font, 20));
      }
      layer->add(eng::ParticleSystem::create("nan.plist"));
      eng::engine().audio().playBackgroundMusic("noise.mp3", true);
      return scene;
    };
    HostServices s;
    s.store = std::make_unique<eng::MemoryStore>();
    // The listener holds a reference to the local vector, which is sound because runHeadless
    // returns before the vector goes away.
    s.listener = [&events](const eng::Event& e) { events.push_back(e); };
    status = runHeadless(std::move(c), std::move(s));
    return events;
  }

  fs::path dir;
  int status = -1;
};

TEST_F(DamagedAssets, EachUnusableFileIsReportedOnceWithItsReasonAndTheGameGoesOn) {
  // Two trees half a second apart keep the session going for a while after the damaged files were
  // met, which would bring out repeated reports.
  auto events = run("at 0.5 tree\nat 1 tree\n");
  std::map<std::string, std::vector<std::string>> missing;
  for (const auto& e : events)
    if (e.ev == "missing") missing[e.str("file")].push_back(e.str("reason"));
  std::vector<std::string> unusable = {"cut.png", "header_only.png", "huge.png",  "huge.jpg", "text.png",
                                       "cut.ttf", "empty.ttf",       "nan.plist", "noise.mp3"};
  for (const auto& file : unusable) {
    // Indexing the map creates an empty list for a file that was not reported, so a missing report
    // fails here as size 0. It also stops the test before the next line reads element 0.
    ASSERT_EQ(missing[file].size(), 1u) << file;
    EXPECT_FALSE(missing[file][0].empty()) << file;
  }
  // The reason has to be specific: it names the size limit for the huge picture, and the offending
  // key for the particle file.
  EXPECT_NE(missing["huge.png"][0].find("4096"), std::string::npos) << missing["huge.png"][0];
  EXPECT_NE(missing["nan.plist"][0].find("maxParticles"), std::string::npos) << missing["nan.plist"][0];
  for (const char* file : {"good.png", "good.ttf"}) EXPECT_EQ(missing.count(file), 0u) << file;
  EXPECT_EQ(status, 0);
}

TEST_F(DamagedAssets, ASoundIsDecodedWhenFirstPlayedEvenThoughNothingIsHeard) {
  std::vector<eng::Event> events;
  GameSession::Config c;
  c.options.headless = true;
  std::istringstream in("at 1 tree\n");
  c.script = parseScript(in, "test.txt");
  c.assetFolders = {dir.string()};
  c.endWithScript = true;
  c.startScene = [] {
    auto scene = eng::Scene::create();
    scene->setName("Sounds");
    // Two rounds of the same effects, so that a sound that fails again on its second call would be
    // counted twice if it were reported per call.
    for (int i = 0; i < 2; ++i)
      for (const char* effect : {"good.wav", "noise.mp3", "empty.mp3", "cut.mp3", "good.mp3"})
        eng::engine().audio().playEffect(effect);
    eng::engine().audio().playBackgroundMusic("empty.mp3", false);
    return scene;
  };
  HostServices s;
  s.store = std::make_unique<eng::MemoryStore>();
  s.listener = [&events](const eng::Event& e) { events.push_back(e); };
  EXPECT_EQ(runHeadless(std::move(c), std::move(s)), 0);
  std::map<std::string, int> missing, sounds;
  for (const auto& e : events) {
    if (e.ev == "missing") {
      ++missing[e.str("file")];
      EXPECT_FALSE(e.str("reason").empty()) << e.str("file");
    }
    if (e.ev == "sound") ++sounds[e.str("file")];
  }
  // Comparing the whole map also shows that good.wav and good.mp3 are not reported. empty.mp3 is
  // asked for three times, twice as an effect and once as music, and still counts once.
  EXPECT_EQ(missing, (std::map<std::string, int>{{"noise.mp3", 1}, {"empty.mp3", 1}, {"cut.mp3", 1}}));
  // Every call is still recorded: the game asked for it.
  EXPECT_EQ(sounds["noise.mp3"], 2);
}

}  // namespace
