/*
 * Loads good and damaged sounds, pictures and fonts through the SDL backends and checks the
 * answers: an empty string for a usable file, otherwise a reason. The fixture fills a temporary
 * folder with the files before each test and deletes it afterwards. Tables pair a file with a part
 * of the expected reason, so the words around that part are free to change.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backends/sdl/OffscreenTarget.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "engine/backends/sdl/SdlContext.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "tests/support/DamagedFiles.h"

namespace fs = std::filesystem;

namespace {

class BackendDecode : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder.
    dir = fs::temp_directory_path() / ("fairyday-decode-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    test::writeDamagedFiles(dir);
  }
  void TearDown() override {
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string path(const char* file) const { return (dir / file).string(); }

  fs::path dir;
};

struct Case {
  const char* file;
  const char* reason;  // nullptr: usable; otherwise a part of the reason
};

TEST_F(BackendDecode, TheMutedMixerDecodesEachSoundAsTheDeviceWould) {
  auto audio = eng::SdlAudio::openMuted();
  // Another kind of Audio could answer differently, so the test stops unless this really is the
  // SDL one.
  ASSERT_NE(dynamic_cast<eng::SdlAudio*>(audio.get()), nullptr) << "SDL's dummy sound output did not open";
  // A file must get the same verdict as an effect and as music, so the six files go through both.
  for (eng::SoundKind kind : {eng::SoundKind::Effect, eng::SoundKind::Music}) {
    for (Case c : {Case{"good.wav", nullptr}, Case{"good.mp3", nullptr}, Case{"noise.mp3", "cannot decode"},
                   Case{"empty.mp3", "cannot decode"}, Case{"cut.mp3", "cannot decode"},
                   Case{"good.png", "cannot decode"}}) {
      std::string why = audio->load(path(c.file), kind);
      if (c.reason)
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.file << ": '" << why << "'";
      else
        EXPECT_EQ(why, "") << c.file;
      // Asking again must repeat the first answer. A failed file that is merely remembered as
      // tried could otherwise come back with an empty string, which means usable.
      EXPECT_EQ(audio->load(path(c.file), kind), why) << "asked again: " << c.file;
    }
  }
  // Muted, a usable sound is accepted and nothing is heard.
  audio->playEffect(path("good.wav"), 1, 0, 1);
  audio->playMusic(path("good.mp3"), true);
}

TEST_F(BackendDecode, WithoutASoundDeviceSoundsAreStillChecked) {
  ::setenv("SDL_AUDIODRIVER", "no-such-device", 1);
  // SDL takes the driver's name from the environment, so the variable has to be set before
  // opening. It is cleared right after, so that later tests do not inherit a driver that cannot
  // open.
  auto audio = eng::SdlAudio::open();
  ::unsetenv("SDL_AUDIODRIVER");
  ASSERT_NE(dynamic_cast<eng::SdlAudio*>(audio.get()), nullptr);
  EXPECT_EQ(audio->load(path("good.wav"), eng::SoundKind::Effect), "");
  EXPECT_NE(audio->load(path("noise.mp3"), eng::SoundKind::Effect), "");
}

TEST_F(BackendDecode, TheRendererRefusesDamagedAndOversizedPicturesAndFonts) {
  // Context, target and renderer are made in this order because each is needed by the next; they
  // are destroyed in reverse.
  eng::SdlContext sdl(eng::SdlContext::Mode::Offscreen);
  eng::OffscreenTarget target(64, 64);
  eng::SdlRenderer renderer(target.renderer());
  // The huge files are refused for their size: at four bytes a pixel, 16384 x 16384 would fill 1
  // GiB. The case text.png shows that a picture's name does not make it one.
  for (Case c :
       {Case{"good.png", nullptr}, Case{"cut.png", "cannot decode"}, Case{"header_only.png", "cannot decode"},
        Case{"huge.png", "16384 x 16384 pixels, more than 4096"},
        Case{"huge.jpg", "20000 x 20000 pixels, more than 4096"}, Case{"text.png", "not a PNG or JPEG"}}) {
    std::string why = renderer.loadPicture(path(c.file));
    if (c.reason)
      EXPECT_NE(why.find(c.reason), std::string::npos) << c.file << ": '" << why << "'";
    else
      EXPECT_EQ(why, "") << c.file;
  }
  EXPECT_EQ(renderer.textures().size(), 6u);  // each tried once, kept for drawing or as refused
  // The last case is a sound file of the wrong kind: good.png loads as a picture but must be
  // refused as a font.
  for (Case c : {Case{"good.ttf", nullptr}, Case{"cut.ttf", "font"}, Case{"empty.ttf", "font"},
                 Case{"good.png", "font"}}) {
    std::string why = renderer.loadFont(path(c.file));
    if (c.reason)
      EXPECT_NE(why.find(c.reason), std::string::npos) << c.file << ": '" << why << "'";
    else
      EXPECT_EQ(why, "") << c.file;
  }
}

}  // namespace
