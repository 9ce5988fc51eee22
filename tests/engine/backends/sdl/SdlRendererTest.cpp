/*
 * Draws through SdlRenderer into an offscreen surface and checks the pixels that result. Quads are
 * given in canvas units, 640 by 1096 with y up, while pixels are read with y down, so most
 * expected positions are converted by hand. The fixture owns the SDL context, the target and the
 * renderer, and writes its test pictures as PNG files into a temporary folder that is removed
 * after each test. A second, parameterised fixture compares a full-canvas background byte for byte
 * with the same geometry sent straight to SDL, at several output sizes.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/backends/sdl/OffscreenTarget.h"
#include "engine/backends/sdl/SdlContext.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/services/Texture.h"

namespace {

const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Rgb {
  int r, g, b;
};

class SdlRendererTest : public ::testing::Test {
 protected:
  // Smaller than the canvas and with slightly different scales on the two axes: 540 / 640 =
  // 0.84375 across and 925 / 1096, about 0.844, down.
  static constexpr int kW = 540, kH = 925;

  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's folder.
    dir = std::filesystem::temp_directory_path() / ("fairyday-render-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The frame is begun here, so a test can draw straight away.
    renderer.beginFrame();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // A picture whose left half is `left` and right half is `right`.
  eng::Texture picture(const std::string& name, Rgb left, Rgb right) {
    // In RGBA32 the bytes lie in memory as red, green, blue, alpha on any machine.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect l{0, 0, 8, 16}, r{8, 0, 8, 16};
    SDL_FillRect(s, &l, SDL_MapRGBA(s->format, Uint8(left.r), Uint8(left.g), Uint8(left.b), 255));
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, Uint8(right.r), Uint8(right.g), Uint8(right.b), 255));
    std::string path = (dir / name).string();
    // The texture refers to its picture by path, so the pixels have to be on disk; after that the
    // surface can be freed.
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return eng::Texture(name, path, 16, 16);
  }
  // Takes a position in output pixels, counted from the top left, which must lie inside the
  // surface.
  Rgb at(int x, int y) {
    // SDL queues draw calls, so without the flush the surface could still hold the pixels from
    // before the latest draw.
    SDL_RenderFlush(target.renderer());
    SDL_Surface* s = target.surface();
    // The pitch is the length of a row in bytes, possibly with padding, so it is divided by the 4
    // bytes of a pixel to step from row to row.
    Uint32 px = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    Uint8 r, g, b;
    SDL_GetRGB(px, s->format, &r, &g, &b);
    return {r, g, b};
  }
  // A Quad lists its corners as bottom left, bottom right, top left, top right.
  static eng::Quad rect(double x, double y, double w, double h) {
    return {{x, y}, {x + w, y}, {x, y + h}, {x + w, y + h}};
  }

  // The order of these members matters: the context is built first and destroyed last, and the
  // renderer goes before the target whose SDL_Renderer it uses.
  eng::SdlContext sdl{eng::SdlContext::Mode::Offscreen};
  eng::OffscreenTarget target{kW, kH};
  eng::SdlRenderer renderer{target.renderer()};
  std::filesystem::path dir;
};

TEST_F(SdlRendererTest, CanvasQuadsStretchOverTheWholeOutputWithYUp) {
  eng::Texture red = picture("red.png", {255, 0, 0}, {255, 0, 0});
  // The canvas's bottom-left quarter is the window's bottom-left quarter.
  renderer.drawImage(red, {}, rect(0, 0, 320, 548), 255);
  // The quad covers x from 0 to 270 and y from 462.5 to 925 in pixels. The points at (260, 470)
  // and (100, 800) are inside it, (280, 800) is just to its right and (100, 450) just above it.
  EXPECT_EQ(at(100, 800).r, 255);
  EXPECT_EQ(at(260, 470).r, 255);
  EXPECT_EQ(at(280, 800).r, 0);
  EXPECT_EQ(at(100, 450).r, 0);
}

TEST_F(SdlRendererTest, TurnedQuadsAndPictureParts) {
  eng::Texture halves = picture("halves.png", {255, 0, 0}, {0, 0, 255});
  // A diamond: the quad turned 45 degrees around (320, 548).
  double d = 100;
  // The corners keep their usual order, so the turned bottom left is the lowest point, (320, 448),
  // and the turned top right the highest, (320, 648).
  renderer.drawImage(halves, {}, {{320, 548 - d}, {320 + d, 548}, {320 - d, 548}, {320, 548 + d}}, 255);
  int cx = kW / 2, cy = kH / 2;
  Rgb centre = at(cx, cy);
  // The centre lies on the seam between red and blue, so either colour or a mix of both is
  // accepted.
  EXPECT_GT(centre.r + centre.b, 200);
  // In canvas units this is about 95 right of and 83 above the centre. Both are under 100, so it
  // is in the box, but their sum of 178 is over 100, so it is past the diamond's edge.
  Rgb corner = at(cx + 80, cy - 70);  // inside the diamond's bounding box, outside the diamond
  EXPECT_EQ(corner.r + corner.g + corner.b, 0);
  // Only the right half of the picture, stretched over the quad: all blue.
  renderer.drawImage(halves, {0.5, 0, 1, 1}, rect(0, 0, 100, 100), 255);
  // The quad is about 84 pixels wide. If the whole picture were drawn, x = 10 would fall in its
  // red half, so blue there shows that the part was honoured.
  Rgb left = at(10, kH - 10), right = at(70, kH - 10);
  EXPECT_EQ(left.b, 255);
  EXPECT_EQ(left.r, 0);
  EXPECT_EQ(right.b, 255);
}

TEST_F(SdlRendererTest, OpacityAndTheFadeThroughBlack) {
  eng::Texture white = picture("white.png", {255, 255, 255}, {255, 255, 255});
  renderer.drawImage(white, {}, rect(0, 0, 640, 1096), 128);
  // White at opacity 128 over black gives 255 * 128 / 255 = 128; the tolerance allows for rounding
  // in the blend.
  EXPECT_NEAR(at(270, 460).g, 128, 2);
  renderer.drawImage(white, {}, rect(0, 0, 640, 1096), 255);
  renderer.fillCanvas({0, 0, 0, 64});
  // Black at alpha 64 leaves 255 * (1 - 64 / 255) = 191 of the white below it.
  EXPECT_NEAR(at(10, 10).g, 191, 2);
  renderer.fillCanvas({0, 0, 0, 255});
  EXPECT_EQ(at(10, 10).g, 0);
}

TEST_F(SdlRendererTest, TextIsDrawnInsideTheBoxItMeasures) {
  // The font belongs to the system and may not be installed, so the test is skipped rather than
  // failed without it.
  if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "no " << kFont;
  eng::TextStyle style{kFont, 60, {255, 255, 0}};
  eng::Size size = renderer.measureText(style, "Hello 42");
  ASSERT_GT(size.width, 100);
  ASSERT_GT(size.height, 40);
  renderer.drawText(style, "Hello 42", rect(100, 500, size.width, size.height), 255);
  // Converts the box to pixels. Since y is flipped, the box's upper edge, 500 plus the height,
  // becomes the smaller pixel row.
  double sx = double(kW) / 640, sy = double(kH) / 1096;
  int x0 = int(100 * sx), x1 = int((100 + size.width) * sx), yTop = int(kH - (500 + size.height) * sy),
      yBottom = int(kH - 500 * sy);
  int inkMinX = kW, inkMaxX = -1, outside = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      Rgb c = at(x, y);
      // Background and faint, smoothed glyph edges do not count as ink.
      if (c.r + c.g < 200) continue;
      // One pixel of slack absorbs the truncation to whole pixels above.
      bool inside = x >= x0 - 1 && x <= x1 + 1 && y >= yTop - 1 && y <= yBottom + 1;
      if (!inside) ++outside;
      inkMinX = std::min(inkMinX, x);
      inkMaxX = std::max(inkMaxX, x);
      // Yellow over black has no blue at any coverage, so blue here would mean that the colour was
      // mixed up.
      EXPECT_EQ(c.b, 0);
    }
  EXPECT_EQ(outside, 0);
  // The ink runs nearly from one end of the box to the other.
  EXPECT_GT(inkMaxX - inkMinX, 0.85 * (x1 - x0));
  // Measured in canvas points: the same size whatever the output.
  EXPECT_EQ(renderer.measureText(style, "Hello 42"), size);
}

TEST_F(SdlRendererTest, TextWithoutAFontIsEstimatedAndNotDrawn) {
  eng::TextStyle style{"", 20, {255, 255, 255}};
  eng::Size size = renderer.measureText(style, "abcd");
  // A caller still gets a width above zero to lay text out with, although nothing will be drawn.
  EXPECT_GT(size.width, 0);
  renderer.drawText(style, "abcd", rect(0, 0, 640, 1096), 255);
  EXPECT_EQ(at(kW / 2, kH / 2).g, 0);
}

TEST_F(SdlRendererTest, ParticleShapesInOneBatchNormalAndAdditive) {
  for (const char* shape : {"@circle", "@square", "@star"}) {
    SCOPED_TRACE(shape);
    // A new frame for each shape keeps the yellow left by the previous one out of these checks.
    renderer.beginFrame();
    // The shape's name serves as the path too, and no picture file is written for it.
    eng::Texture tex(shape, shape, 64, 64);
    // Builds two triangles that share the diagonal from bottom right to top left. Texture v runs
    // downwards, so the bottom corners have v = 1 and the top ones v = 0.
    auto quad = [](double cx, double cy, double half, eng::Color4B c) {
      std::vector<eng::Vertex> v;
      eng::Vec2 bl{cx - half, cy - half}, br{cx + half, cy - half}, tl{cx - half, cy + half},
          tr{cx + half, cy + half};
      v.push_back({bl, c, {0, 1}});
      v.push_back({br, c, {1, 1}});
      v.push_back({tl, c, {0, 0}});
      v.push_back({br, c, {1, 1}});
      v.push_back({tr, c, {1, 0}});
      v.push_back({tl, c, {0, 0}});
      return v;
    };
    // The quads span x from 60 to 260 and from 380 to 580, so they do not overlap, and each colour
    // can be checked by itself although both go out in one call.
    auto batch = quad(160, 548, 100, {255, 0, 0, 255});
    auto second = quad(480, 548, 100, {0, 255, 0, 255});
    batch.insert(batch.end(), second.begin(), second.end());
    renderer.drawTriangles(&tex, batch, eng::Blend::Normal);
    int y = kH / 2;
    EXPECT_GT(at(int(160 * 540.0 / 640), y).r, 200);
    EXPECT_GT(at(int(480 * 540.0 / 640), y).g, 200);
    // The shapes are soft: the very corner of each quad stays dark.
    Rgb corner = at(int(62 * 540.0 / 640), int(kH - 449 * 925.0 / 1096));
    // The point sampled is canvas (62, 449), 2 units in from the left edge and 1 up from the
    // bottom edge of the red quad.
    EXPECT_LT(corner.r, 60);
    // Additive light on top of the red shape turns it yellow.
    renderer.drawTriangles(&tex, quad(160, 548, 100, {0, 255, 0, 255}), eng::Blend::Additive);
    Rgb lit = at(int(160 * 540.0 / 640), y);
    EXPECT_GT(lit.r, 200);
    EXPECT_GT(lit.g, 200);
  }
}

TEST_F(SdlRendererTest, SavesTheFrameAsAPngOfTheOutputSize) {
  eng::Texture halves = picture("halves.png", {255, 0, 0}, {0, 0, 255});
  renderer.drawImage(halves, {}, rect(0, 0, 640, 1096), 255);
  std::string error;
  std::string path = (dir / "frame.png").string();
  ASSERT_TRUE(renderer.savePng(path, error)) << error;
  SDL_Surface* s = IMG_Load(path.c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, kW);
  EXPECT_EQ(s->h, kH);
  // The loaded picture may have another pixel layout, so it is converted to a new RGBA surface
  // before single bytes are read. Both surfaces have to be freed.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  auto* px = static_cast<Uint8*>(rgba->pixels);
  EXPECT_EQ(px[0], 255);                 // left: red
  // The last pixel of the top row starts at byte 539 * 4, and its blue is 2 bytes further on.
  EXPECT_EQ(px[(kW - 1) * 4 + 2], 255);  // right: blue
  EXPECT_EQ(px[3], 255);                 // opaque
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
  // A folder that does not exist makes saving fail, which has to return false and fill in the
  // error text.
  EXPECT_FALSE(renderer.savePng((dir / "no-such-folder" / "x.png").string(), error));
  EXPECT_FALSE(error.empty());
}

}  // namespace

namespace {

struct OutputSize {
  const char* name;
  int width, height;
};

// GoogleTest finds this by its argument type and uses it to show the parameter in messages.
void PrintTo(const OutputSize& s, std::ostream* os) { *os << s.name; }

class PrescaledBackground : public ::testing::TestWithParam<OutputSize> {};

// Returns tightly packed rows, top row first, with 4 bytes per pixel and no padding, so two
// results of the same size can be compared byte by byte.
std::vector<std::uint8_t> readBack(SDL_Renderer* r, int w, int h) {
  std::vector<std::uint8_t> px(std::size_t(w) * std::size_t(h) * 4);
  SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4);
  return px;
}

// An opaque background over the whole canvas is drawn once at the output's size and copied after
// that: every frame holds exactly the pixels of the scaled draw SDL makes of it, at any output size,
// and a faded background is still drawn scaled.
TEST_P(PrescaledBackground, FramesHoldExactlyThePixelsOfTheScaledDraw) {
  const OutputSize size = GetParam();
  eng::SdlContext sdl(eng::SdlContext::Mode::Offscreen);
  eng::OffscreenTarget target(size.width, size.height);
  eng::SdlRenderer renderer(target.renderer());
  const std::string bg = std::string(FAIRYDAY_PACK) + "/sh_bg.jpg";
  ASSERT_EQ(renderer.loadPicture(bg), "");
  const eng::Texture texture("sh_bg.jpg", bg, 640, 1096);
  // Covers the canvas exactly from edge to edge.
  const eng::Quad canvas{{0, 0}, {640, 0}, {0, 1096}, {640, 1096}};
  // The first 255 is the draw that prepares the copy, the second has the copy at hand, and 200
  // takes the faded path.
  for (std::uint8_t opacity : {std::uint8_t(255), std::uint8_t(255), std::uint8_t(200)}) {
    std::vector<eng::SdlRenderer::SdlCall> calls;
    // The recorded call carries the texture, blend mode and geometry, which are replayed below as
    // the reference.
    renderer.recordInto(&calls);
    renderer.beginFrame();
    renderer.drawImage(texture, {}, canvas, opacity);
    // `calls` lives for one round of the loop, so the renderer must let go of it before the round
    // ends.
    renderer.recordInto(nullptr);
    // Has to be read before the clear below, because the reference is drawn on the same target.
    auto drawn = readBack(target.renderer(), size.width, size.height);
    // The same call made straight to SDL.
    ASSERT_EQ(calls.size(), 1u);
    // The faded background blends with what lies under it, so the reference has to start from
    // opaque black too.
    SDL_SetRenderDrawColor(target.renderer(), 0, 0, 0, 255);
    SDL_RenderClear(target.renderer());
    SDL_SetTextureBlendMode(calls[0].texture, calls[0].blend);
    SDL_RenderGeometry(target.renderer(), calls[0].texture, calls[0].vertices.data(), 4,
                       calls[0].indices.data(), 6);
    auto scaled = readBack(target.renderer(), size.width, size.height);
    long differ = 0;
    // Counts differing channel bytes, so one wrong pixel can add up to 4.
    for (std::size_t i = 0; i < drawn.size(); ++i) differ += drawn[i] != scaled[i];
    EXPECT_EQ(differ, 0) << "opacity " << int(opacity);
  }
}

// The last argument names each instance; GoogleTest accepts letters, digits and underscores there,
// hence names without spaces.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PrescaledBackground,
    testing::Values(OutputSize{"TheDefaultWindow", 540, 925}, OutputSize{"TheCanvasItself", 640, 1096},
                    OutputSize{"ASmallPhone", 320, 480}, OutputSize{"ATallPhone", 1080, 2400}),
    [](const testing::TestParamInfo<OutputSize>& p) { return std::string(p.param.name); });

}  // namespace
