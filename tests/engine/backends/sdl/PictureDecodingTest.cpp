// When pictures are decoded: at their check, ahead on the decoder's threads, or when first drawn; and
// a picture whose damage its chunks do not show is told once it is found.

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/PictureHeader.h"
#include "engine/backends/sdl/OffscreenTarget.h"
#include "engine/backends/sdl/SdlContext.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/DamagedFiles.h"
#include "tests/support/TestEngine.h"

namespace fs = std::filesystem;
using Decoding = eng::SdlTextureStore::Decoding;

namespace {

class PictureDecoding : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("fairyday-decoding-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    test::writeDamagedFiles(dir);
    // good.png with one byte of its pixel data changed: every chunk is whole, its checksum is not.
    std::ifstream in(dir / "good.png", std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(in)), {});
    std::size_t data = png.find("IDAT");
    ASSERT_NE(data, std::string::npos);
    // "IDAT" is four bytes long, so data + 6 is the third byte of the pixel data, just past the
    // two-byte zlib header. XOR with a value other than zero is sure to change the byte, and the
    // file keeps its length and chunk layout.
    png[data + 6] = char(png[data + 6] ^ 0x5a);
    std::ofstream(dir / "garbled.png", std::ios::binary) << png;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string path(const std::string& file) const { return (dir / file).string(); }
  static std::string packed(const char* file) { return std::string(FAIRYDAY_PACK) + "/" + file; }
  // The bytes a picture takes once decoded, at four per stored pixel: 16 x 16 gives 1024. The size
  // comes from the file's header, which makes it an independent check on the decoder's own count.
  static std::size_t storedBytes(const std::string& path) {
    eng::PictureHeader head;
    eng::readPictureHeader(path, head);
    return std::size_t(head.storedWidth) * std::size_t(head.storedHeight) * 4;
  }

  fs::path dir;
  // The context comes before the target so that SDL is up when the target is made and still up
  // when it is destroyed.
  eng::SdlContext sdl{eng::SdlContext::Mode::Offscreen};
  eng::OffscreenTarget target{64, 64};
};

TEST_F(PictureDecoding, WhenDrawnAPictureIsOnlyCheckedUntilItIsDrawn) {
  eng::SdlRenderer renderer(target.renderer());
  renderer.textures().setDecoding(Decoding::WhenDrawn);
  EXPECT_EQ(renderer.loadPicture(path("good.png")), "");
  // The cut file is caught by the check alone, as the count of decoded bytes is still zero
  // afterwards.
  EXPECT_NE(renderer.loadPicture(path("cut.png")).find("cannot decode"), std::string::npos);
  EXPECT_EQ(renderer.textures().decoder().decodedBytes(), 0u);
  // Asking for the texture is what sets off the decoding, and the count then rises to 1024 bytes.
  ASSERT_NE(renderer.textures().get(path("good.png")), nullptr);
  EXPECT_EQ(renderer.textures().decoder().decodedBytes(), 16u * 16u * 4u);
}

TEST_F(PictureDecoding, AheadThePreferredPicturesAreDecodedWhileTheRestIsHeldBack) {
  eng::SdlRenderer renderer(target.renderer());
  eng::SdlTextureStore& store = renderer.textures();
  store.setDecoding(Decoding::Ahead);
  // Held back before the first load, the threads cannot slip in a picture early, which would make
  // the byte count below depend on timing.
  store.decoder().holdBack(true);
  const std::vector<std::string> all{packed("sh_girl.png"), packed("sh_btn_play.png"), packed("c_coin.png"),
                                     packed("sh_bg.jpg")};
  for (const std::string& p : all) EXPECT_EQ(renderer.loadPicture(p), "") << p;
  // The first and the last picture are chosen, so taking them simply in load order would not pass.
  store.prefer({all[0], all[3]});
  ASSERT_NE(store.get(all[0]), nullptr);
  ASSERT_NE(store.get(all[3]), nullptr);
  // Held back, no thread starts on the others.
  EXPECT_EQ(store.decoder().decodedBytes(), storedBytes(all[0]) + storedBytes(all[3]));
  store.decoder().holdBack(false);
  // Two of these are decoded already. Decoding them again would push the count above the sum, in
  // which each picture is counted once.
  for (const std::string& p : all) EXPECT_NE(store.get(p), nullptr) << p;
  std::size_t sum = 0;
  for (const std::string& p : all) sum += storedBytes(p);
  EXPECT_EQ(store.decoder().decodedBytes(), sum);
  EXPECT_EQ(store.get(all[1])->width, 190);  // the whole picture's size, as its record says
}

struct Told {
  std::string path, why;
};

class LateDamage : public PictureDecoding, public ::testing::WithParamInterface<Decoding> {};

// Checked whole at once, the picture is refused there; checked by its chunks only, it is refused
// when its pixels are decoded, and that is told once.
TEST_P(LateDamage, APictureDamagedPastItsChunksIsRefusedOnceFound) {
  // The engine takes over the renderer through `backends`, so a plain pointer is kept for the
  // calls below; it is good only while `t` lives.
  auto owned = std::make_unique<eng::SdlRenderer>(target.renderer());
  eng::SdlRenderer* renderer = owned.get();
  // The mode is set before the sprite asks for its picture, since it decides when the damage is
  // found.
  renderer->textures().setDecoding(GetParam());
  eng::Backends backends;
  backends.renderer = std::move(owned);
  test::TestEngine t(std::move(backends));
  t.engine().assetPath().addFolder(dir.string());
  std::vector<Told> told;
  // The renderer reports a full path, while the event expected below names the file as the sprite
  // asked for it. Passing the refusal to the engine's textures links the two.
  renderer->onLateRefusal([&](const std::string& p, const std::string& why) {
    told.push_back({p, why});
    t.engine().textures().refuseLate(p, why);
  });
  auto* layer = t.runPlainScene();
  auto* sprite = layer->add(eng::Sprite::create("garbled.png"));
  // This is the middle of the 64 x 64 target, so the sprite lies within what is drawn.
  sprite->setPosition(32, 32);
  // One drawing is enough to need the pixels; the further ones show that the refusal is not told
  // again for every frame.
  for (int i = 0; i < 3; ++i) t.director().drawFrame(*renderer);
  auto missing = t.events("missing");
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].str("file"), "garbled.png");
  EXPECT_NE(missing[0].str("reason").find("cannot decode"), std::string::npos) << missing[0].str("reason");
  // Checked whole, the picture is refused before the sprite can take a size from it, and load's
  // own answer tells of it, so the late handler stays silent. In the other two modes its header
  // had already given 16 x 16.
  if (GetParam() == Decoding::WhenChecked) {
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(sprite->contentSize(), (eng::Size{0, 0}));
  } else {
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].path, path("garbled.png"));
    EXPECT_EQ(sprite->contentSize(), (eng::Size{16, 16}));  // the node stays; it draws nothing
  }
}

INSTANTIATE_TEST_SUITE_P(Decodings, LateDamage,
                         testing::Values(Decoding::WhenChecked, Decoding::Ahead, Decoding::WhenDrawn),
                         [](const testing::TestParamInfo<Decoding>& p) {
                           // These become part of the test names, so a failure shows its mode in
                           // place of a number.
                           return std::string(p.param == Decoding::WhenChecked ? "WhenChecked"
                                              : p.param == Decoding::Ahead     ? "Ahead"
                                                                               : "WhenDrawn");
                         });

}  // namespace
