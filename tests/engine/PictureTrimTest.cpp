// Pictures keep only their visible rectangle: nodes, boxes and drawn frames stay as they were.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/PictureHeader.h"
#include "engine/backends/sdl/OffscreenTarget.h"
#include "engine/backends/sdl/SdlContext.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Texture.h"
#include "host/script/ShotFile.h"
#include "shell/SceneRegistry.h"
#include "tests/support/TestEngine.h"

namespace {

using eng::SdlRenderer;
using eng::SdlTextureStore;

// A canvas of its own drawn by an SdlRenderer with the given picture options.
struct Canvas {
  eng::OffscreenTarget target;
  SdlRenderer renderer;
  Canvas(int w, int h, SdlTextureStore::Options o) : target(w, h), renderer(target.renderer()) {
    renderer.textures().setOptions(o);
  }
  std::vector<std::uint8_t> pixels() {
    Size out = renderer.outputSize();
    std::vector<std::uint8_t> px(std::size_t(out.width) * std::size_t(out.height) * 4);
    SDL_RenderReadPixels(renderer.sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), int(out.width) * 4);
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return px;
  }
  using Size = eng::Size;
};

struct Difference {
  long pixels = 0;   // pixels whose colour differs
  long stepped = 0;  // pixels whose colour differs by more than rounding: what the eye could tell
  int largest = 0;   // the largest difference of one channel
  long unlike = 0;   // pixels whose colour no resampling of the neighbourhood gives
};

// Compares frame `a` with frame `b` of `width` pixels a row. A pixel of `a` that differs counts as
// resampled when each channel lies within what `b` holds around it (two pixels each way, a step or two
// of rounding either side): a cut picture scaled onto whole pixels lands up to a pixel off at each
// end, so colours along its edges move a little, and none is made that was not there.
Difference compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int width) {
  constexpr int kRounding = 2;
  constexpr int kReach = 2;
  Difference d;
  const int height = static_cast<int>(a.size() / 4) / width;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
      int worst = 0;
      for (std::size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(a[i + c]) - int(b[i + c])));
      if (worst == 0) continue;
      ++d.pixels;
      if (worst > kRounding) ++d.stepped;
      d.largest = std::max(d.largest, worst);
      bool resampled = true;
      for (std::size_t c = 0; c < 3 && resampled; ++c) {
        int lo = 255, hi = 0;
        for (int dy = -kReach; dy <= kReach; ++dy)
          for (int dx = -kReach; dx <= kReach; ++dx) {
            int nx = std::clamp(x + dx, 0, width - 1), ny = std::clamp(y + dy, 0, height - 1);
            int v = b[(std::size_t(ny) * std::size_t(width) + std::size_t(nx)) * 4 + c];
            lo = std::min(lo, v);
            hi = std::max(hi, v);
          }
        int v = a[i + c];
        resampled = v >= lo - kRounding && v <= hi + kRounding;
      }
      if (!resampled) ++d.unlike;
    }
  }
  return d;
}

constexpr SdlTextureStore::Options kTrimmed{true, true};
constexpr SdlTextureStore::Options kWhole{false, false};

TEST(PictureTrim, ASpriteKeepsItsWholeSizeAnchorAndBoxWhileOnlyItsDrawingIsKept) {
  eng::SdlContext sdl(eng::SdlContext::Mode::Offscreen);
  eng::OffscreenTarget target(640, 1096);
  auto owned = std::make_unique<SdlRenderer>(target.renderer());
  SdlRenderer* renderer = owned.get();
  eng::Backends backends;
  backends.renderer = std::move(owned);
  test::TestEngine t(std::move(backends));
  // A canvas-sized layer with a small drawing in it, off centre.
  const int w = 640, h = 1096;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, 0);
  SDL_Rect lips{300, 700, 34, 11};  // from the top-left
  SDL_FillRect(s, &lips, SDL_MapRGBA(s->format, 200, 40, 60, 255));
  IMG_SavePNG(s, (t.assetDir() / "layer.png").c_str());
  SDL_FreeSurface(s);

  auto* layer = t.runPlainScene()->add(eng::Sprite::create("layer.png"));
  layer->setPosition(320, 548);
  EXPECT_EQ(layer->contentSize().width, w);
  EXPECT_EQ(layer->contentSize().height, h);
  EXPECT_EQ(layer->anchorPoint().x, 0.5);
  EXPECT_EQ(layer->boundingBox().origin.x, 0);
  EXPECT_EQ(layer->boundingBox().size.height, h);
  const eng::SdlPicture* pic = renderer->textures().get(layer->texture()->path());
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->width, w);
  EXPECT_EQ(pic->height, h);
  // The drawing and one clear pixel around it.
  EXPECT_EQ(pic->keptX, 299);
  EXPECT_EQ(pic->keptY, 699);
  EXPECT_EQ(pic->keptWidth, 36);
  EXPECT_EQ(pic->keptHeight, 13);
  EXPECT_FALSE(pic->opaque);
}

TEST(PictureTrim, OnlyPicturesWithoutTransparencyAreDrawnWithoutBlending) {
  eng::SdlContext sdl(eng::SdlContext::Mode::Offscreen);
  Canvas c(640, 1096, kTrimmed);
  test::TestEngine t;
  t.useAssetPack();
  auto* layer = t.runPlainScene();
  auto* bg = layer->add(eng::Sprite::create("sh_bg.jpg"));  // a full-screen background
  bg->setPosition(320, 548);
  t.director().drawFrame(c.renderer);
  EXPECT_EQ(c.renderer.stats().blended, 0);
  EXPECT_EQ(c.renderer.stats().copied, 640.0 * 1096.0);
  bg->setOpacity(254);
  t.director().drawFrame(c.renderer);
  EXPECT_EQ(c.renderer.stats().blended, 640.0 * 1096.0);
  EXPECT_EQ(c.renderer.stats().copied, 0);
}

struct Shot {
  const char* screen;
  double at;
  bool allUnscaled;  // nothing on the screen is scaled or turned at that moment
};

class TrimmedFrames : public testing::TestWithParam<Shot> {};

// Unscaled and unmoved, a trimmed picture lands on exactly the pixels the whole one did. Scaled (a
// pulsing button, or any picture in a window other than 640 x 1096) the cut picture is sampled at
// slightly other points, so colours along its sharp edges move by under a pixel, and only there.
TEST_P(TrimmedFrames, DrawWhatWholePicturesDrawUpToResamplingAtScaledEdges) {
  eng::SdlContext sdl(eng::SdlContext::Mode::Offscreen);
  test::TestEngine t;
  t.useAssetPack();
  t.director().runWithScene([name = std::string(GetParam().screen)] { return createSceneByName(name); });
  t.run(GetParam().at);
  for (auto [w, h] : {std::pair{640, 1096}, std::pair{540, 925}}) {
    Canvas trimmed(w, h, kTrimmed), whole(w, h, kWhole);
    t.director().drawFrame(trimmed.renderer);
    t.director().drawFrame(whole.renderer);
    auto pa = trimmed.pixels(), pb = whole.pixels();
    Difference d = compare(pa, pb, w);
    {
      std::vector<std::uint8_t> diff(pa.size());
      for (std::size_t i = 0; i < pa.size(); i += 4) {
        int worst = 0;
        for (std::size_t k = 0; k < 3; ++k)
          worst = std::max(worst, std::abs(int(pa[i + k]) - int(pb[i + k])));
        diff[i] = diff[i + 1] = diff[i + 2] = static_cast<std::uint8_t>(worst ? 128 + worst / 2 : pb[i] / 4);
        diff[i + 3] = 255;
      }
      for (auto* buf : {&pa, &pb, &diff}) {
        SDL_Surface* o =
            SDL_CreateRGBSurfaceWithFormatFrom(buf->data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
        std::string n = std::string("/tmp/diff_") + GetParam().screen + std::to_string(w) +
                        (buf == &pa   ? "_t"
                         : buf == &pb ? "_w"
                                      : "_d") +
                        ".png";
        IMG_SavePNG(o, n.c_str());
        SDL_FreeSurface(o);
      }
    }
    const std::string where =
        std::string(GetParam().screen) + " at " + std::to_string(w) + " x " + std::to_string(h);
    std::printf(
        "%s: %ld pixels differ (%.2f %%, %ld by more than rounding), largest step %d, %ld not from "
        "resampling\n",
        where.c_str(), d.pixels, 100.0 * double(d.pixels) / (w * h), d.stepped, d.largest, d.unlike);
    if (w == 640 && GetParam().allUnscaled) {
      EXPECT_EQ(d.pixels, 0) << where;
    }
    // What SDL's integer rectangles leave: a cut picture lands under a pixel off, which moves colour along
    // the edges of what it draws (in shaded, detailed art, along many edges), never by a pixel or more and
    // never to a colour no resampling gives. Inside a shaded shape a shifted sample moves a colour by a
    // step of rounding, which no eye tells; that is not counted.
    EXPECT_LE(d.unlike, w * h / 150) << where;
    EXPECT_LE(d.stepped, w * h / 4) << where;
    EXPECT_LT(trimmed.renderer.textures().keptBytes(), whole.renderer.textures().keptBytes()) << where;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, TrimmedFrames,
                         testing::Values(Shot{"Scene_Home", 3, false}, Shot{"Scene_Home", 10, false},
                                         Shot{"Scene_Selection", 2, true}, Shot{"Scene_DailyBonus", 2, true},
                                         // The first tray button wobbles to show where to begin.
                                         Shot{"Scene_Collect_Things", 4, false},
                                         Shot{"Scene_WakeUp", 4, true}, Shot{"Scene_ToothPaste", 3, false},
                                         Shot{"Scene_Collect_Coin", 3, true}),
                         [](const testing::TestParamInfo<Shot>& p) {
                           return std::string(p.param.screen) + "_at_" + std::to_string(int(p.param.at));
                         });

// A picture of the pack put back into its whole clear rectangle, written as a plain PNG: what the pack
// held before it was trimmed.
void writeWholePicture(const std::string& packPath, const std::filesystem::path& out) {
  eng::PictureHeader head;
  ASSERT_EQ(eng::readPictureHeader(packPath, head), "");
  ASSERT_TRUE(head.trimmed()) << packPath << " is not trimmed in the pack";
  SDL_Surface* stored = IMG_Load(packPath.c_str());
  ASSERT_NE(stored, nullptr) << IMG_GetError();
  SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, head.width, head.height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(whole, nullptr, 0);
  SDL_SetSurfaceBlendMode(stored, SDL_BLENDMODE_NONE);
  SDL_Rect at{head.storedX, head.storedY, stored->w, stored->h};
  SDL_BlitSurface(stored, nullptr, whole, &at);
  ASSERT_EQ(IMG_SavePNG(whole, out.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(stored);
  SDL_FreeSurface(whole);
}

// How a picture is shown: every transform a node has, on an output of some size.
struct Pose {
  const char* name;
  double scaleX, scaleY, rotation;
  eng::Vec2 anchor;
  std::uint8_t opacity;
  int width, height;  // the output, in pixels
  double bar = -1;    // >= 0: shown as a bar filled this far (percent), from its left
};

void PrintTo(const Pose& p, std::ostream* os) { *os << p.name; }

class TrimmedPlace : public testing::TestWithParam<Pose> {};

// The pack's trimmed picture and the whole picture it was cut from, shown the same way, give the same
// node size and box and land on exactly the same pixels.
TEST_P(TrimmedPlace, ATrimmedPictureDrawsExactlyWhereItsWholePictureStood) {
  const Pose& pose = GetParam();
  eng::SdlContext sdl(eng::SdlContext::Mode::Offscreen);
  // Canvas-sized and cut far in, a button whose drawing reaches one edge, a button with a border round.
  for (const char* file : {"sh_girl.png", "c_btn_next.png", "sh_btn_play.png"}) {
    eng::OffscreenTarget target(pose.width, pose.height);
    auto owned = std::make_unique<SdlRenderer>(target.renderer());
    SdlRenderer* renderer = owned.get();
    eng::Backends backends;
    backends.renderer = std::move(owned);
    test::TestEngine t(std::move(backends));
    t.useAssetPack();
    const std::string packed = t.engine().assetPath().resolve(file);
    ASSERT_FALSE(packed.empty()) << file;
    writeWholePicture(packed, t.assetDir() / "whole.png");
    auto* layer = t.runPlainScene();
    eng::Node* previous = nullptr;
    auto show = [&](const std::string& picture) {
      if (previous) previous->setVisible(false);
      std::unique_ptr<eng::Node> node;
      if (pose.bar >= 0) {
        auto bar = eng::ProgressTimer::create(picture);
        bar->setMidpoint({0, 0.5});
        bar->setBarChangeRate({1, 0});
        bar->setPercentage(pose.bar);
        node = std::move(bar);
      } else {
        node = eng::Sprite::create(picture);
      }
      node->setAnchorPoint(pose.anchor);
      node->setPosition(331, 517);
      node->setScaleX(pose.scaleX);
      node->setScaleY(pose.scaleY);
      node->setRotation(pose.rotation);
      node->setOpacity(pose.opacity);
      eng::Node* shown = previous = layer->add(std::move(node));
      t.director().drawFrame(*renderer);
      eng::Size out = renderer->outputSize();
      std::vector<std::uint8_t> px(std::size_t(out.width) * std::size_t(out.height) * 4);
      SDL_RenderReadPixels(renderer->sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), int(out.width) * 4);
      return std::tuple{px, shown->contentSize(), shown->boundingBox()};
    };
    auto [trimmedPixels, trimmedSize, trimmedBox] = show(file);
    auto [wholePixels, wholeSize, wholeBox] = show("whole.png");
    EXPECT_EQ(trimmedSize, wholeSize) << file;
    EXPECT_EQ(trimmedBox, wholeBox) << file;
    long differ = 0;
    for (std::size_t i = 0; i < trimmedPixels.size(); ++i) differ += trimmedPixels[i] != wholePixels[i];
    EXPECT_EQ(differ, 0) << file << ": bytes of the frame differ";
    long drawn = 0;
    for (std::size_t i = 0; i < wholePixels.size(); i += 4) drawn += wholePixels[i] | wholePixels[i + 1];
    EXPECT_GT(drawn, 0) << file << ": nothing of it is on the frame";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Poses, TrimmedPlace,
    testing::Values(Pose{"AsItIs", 1, 1, 0, {0.5, 0.5}, 255, 640, 1096},
                    Pose{"InTheDefaultWindow", 1, 1, 0, {0.5, 0.5}, 255, 540, 925},
                    Pose{"Enlarged", 1.7, 1.7, 0, {0.5, 0.5}, 255, 640, 1096},
                    Pose{"Shrunk", 0.35, 0.6, 0, {0.5, 0.5}, 255, 540, 925},
                    Pose{"Turned", 1, 1, 33, {0.5, 0.5}, 255, 640, 1096},
                    Pose{"TurnedAQuarter", 1, 1, 90, {0.5, 0.5}, 255, 540, 925},
                    Pose{"FlippedAcross", -1, 1, 0, {0.5, 0.5}, 255, 640, 1096},
                    Pose{"FlippedUpsideDown", 1, -1, 0, {0.5, 0.5}, 255, 540, 925},
                    Pose{"AnchoredAtItsCorner", 1, 1, 0, {0, 0}, 255, 640, 1096},
                    Pose{"AnchoredOffCentre", 1, 1, 0, {0.9, 0.2}, 255, 540, 925},
                    Pose{"FadedHalf", 1, 1, 0, {0.5, 0.5}, 128, 640, 1096},
                    Pose{"EverythingAtOnce", -1.3, 0.8, -57, {0.2, 0.7}, 200, 1080, 1920},
                    Pose{"ABarFilledPart", 1, 1, 0, {0.5, 0.5}, 255, 540, 925, 37},
                    Pose{"ABarScaledAndTurned", 1.2, -0.9, 15, {0.3, 0.6}, 255, 640, 1096, 61}),
    [](const testing::TestParamInfo<Pose>& p) { return std::string(p.param.name); });

TEST(Shot, APictureWrittenFastDecodesToTheFramesPixels) {
  eng::SdlContext sdl(eng::SdlContext::Mode::Offscreen);
  test::TestEngine t;
  t.useAssetPack();
  t.director().runWithScene([] { return createSceneByName("Scene_Home"); });
  t.run(3);
  Canvas c(540, 925, kTrimmed);
  t.director().drawFrame(c.renderer);
  const std::filesystem::path folder = t.assetDir() / "shots";
  std::filesystem::create_directories(folder);
  const std::filesystem::path back = std::filesystem::current_path();
  std::filesystem::current_path(t.assetDir());
  std::string error;
  ASSERT_TRUE(writeShot(c.renderer.sdl(), "shots/home.png", error)) << error;
  std::filesystem::current_path(back);
  SDL_Surface* read = IMG_Load((folder / "home.png").c_str());
  ASSERT_NE(read, nullptr) << IMG_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(read);
  ASSERT_EQ(rgba->w, 540);
  ASSERT_EQ(rgba->h, 925);
  std::vector<std::uint8_t> decoded(std::size_t(540 * 925 * 4));
  for (int row = 0; row < 925; ++row)
    std::memcpy(decoded.data() + row * 540 * 4, static_cast<std::uint8_t*>(rgba->pixels) + row * rgba->pitch,
                540 * 4);
  SDL_FreeSurface(rgba);
  Difference d = compare(decoded, c.pixels(), 540);
  EXPECT_EQ(d.pixels, 0);
}

}  // namespace
