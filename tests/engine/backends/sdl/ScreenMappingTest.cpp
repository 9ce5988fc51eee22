/*
 * Feeds hand-built SDL events to an SdlInput and checks the engine events that come back, with
 * points on a 640 by 1096 canvas whose y grows upwards. Small helpers fill zeroed event structs,
 * so a test states just the fields it depends on. The parameterised tests repeat the mapping for
 * three window shapes, and the first of them passes the points on to a running engine and reads
 * the probe events it logs. The later tests use a single SdlInput for a run of events; where
 * touches are involved, the order matters, because the touch that is down is remembered between
 * calls.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/backends/sdl/SdlInput.h"
#include "tests/support/ProbeScene.h"
#include "tests/support/TestEngine.h"

namespace {

using K = eng::InputEvent::Kind;

// Mouse positions are window pixels counted from the top left. The default `which` of 0 stands for
// a real mouse; SDL_TOUCH_MOUSEID marks an event SDL derived from a finger.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// Unlike the mouse, a finger's x and y are fractions of the window from 0 to 1, with y growing
// downwards.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  return e;
}

struct Shape {
  int w, h;
};

class ScreenMapping : public ::testing::TestWithParam<Shape> {};

TEST_P(ScreenMapping, ATapAtTheWindowCentreArrivesAtTheCanvasCentre) {
  test::TestEngine t;
  t.director().runWithScene(test::createProbeScene());
  t.frame();
  auto& view = t.director().view();
  // The view needs the window's size before anything is translated, because pixels are scaled by
  // it: in a 540 wide window x = 270 becomes 270 * 640 / 540 = 320.
  view.setFrameSize({double(GetParam().w), double(GetParam().h)});
  eng::SdlInput input;
  // A failed ASSERT leaves just this lambda, not the test, so a refused event also shows up below
  // as a missing probe.
  auto deliver = [&](const SDL_Event& e) {
    auto got = input.translate(e, view);
    ASSERT_TRUE(got.has_value());
    if (got->kind == K::TouchDown) t.engine().input().touchBegan(got->point);
    if (got->kind == K::TouchUp) t.engine().input().touchEnded(got->point);
  };
  // Integer division drops the half pixel: with a height of 925 the tap is at 462, which maps to y
  // = 1096 - 462 * 1096 / 925, about 548.59 instead of 548.
  deliver(mouseButton(SDL_MOUSEBUTTONDOWN, GetParam().w / 2, GetParam().h / 2));
  deliver(mouseButton(SDL_MOUSEBUTTONUP, GetParam().w / 2, GetParam().h / 2));
  deliver(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
  deliver(finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
  auto probes = t.events("probe");
  // Two taps give a began and an ended each. The probes arrive in delivery order, so the first two
  // belong to the mouse.
  ASSERT_EQ(probes.size(), 4u);
  // The mouse reports whole pixels, so on an odd-sized window its "centre" is half a pixel off; a
  // finger reports the exact fraction of the window.
  double mouseSlackX = 0.5 * 640 / GetParam().w + 1e-9, mouseSlackY = 0.5 * 1096 / GetParam().h + 1e-9;
  for (std::size_t i = 0; i < probes.size(); ++i) {
    bool mouse = i < 2;
    EXPECT_NEAR(probes[i].num("x"), 320, mouse ? mouseSlackX : 1e-3) << i;
    EXPECT_NEAR(probes[i].num("y"), 548, mouse ? mouseSlackY : 1e-3) << i;
  }
}

TEST_P(ScreenMapping, CornersMapToCanvasCornersWithYUp) {
  eng::View view;
  view.setFrameSize({double(GetParam().w), double(GetParam().h)});
  eng::SdlInput input;
  auto top = input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0), view);
  ASSERT_TRUE(top);
  // Zero scales without rounding, so this corner can be compared exactly; the opposite one goes
  // through a division and needs a tolerance.
  EXPECT_EQ(top->point, (eng::Vec2{0, 1096}));
  // The release comes from the same SdlInput as the press, so a touch is down when it arrives. Its
  // position is one past the last pixel, which is the canvas edge itself.
  auto bottom = input.translate(mouseButton(SDL_MOUSEBUTTONUP, GetParam().w, GetParam().h), view);
  ASSERT_TRUE(bottom);
  EXPECT_NEAR(bottom->point.x, 640, 1e-9);
  EXPECT_NEAR(bottom->point.y, 0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenMapping,
                         ::testing::Values(Shape{540, 925}, Shape{1080, 2400}, Shape{1536, 2048}));

TEST(SdlInput, OneTouchAtATime) {
  eng::View view;
  view.setFrameSize({640, 1096});
  eng::SdlInput input;
  ASSERT_TRUE(input.translate(finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f), view));
  // A second finger and the mouse are ignored while the first finger is down.
  EXPECT_FALSE(input.translate(finger(SDL_FINGERDOWN, 2, 0.75f, 0.5f), view));
  // Neither the move nor the release of finger 2 may disturb the touch that finger 1 owns.
  EXPECT_FALSE(input.translate(finger(SDL_FINGERMOTION, 2, 0.8f, 0.5f), view));
  EXPECT_FALSE(input.translate(finger(SDL_FINGERUP, 2, 0.8f, 0.5f), view));
  EXPECT_FALSE(input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), view));
  auto moved = input.translate(finger(SDL_FINGERMOTION, 1, 0.5f, 0.25f), view);
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->kind, K::TouchMove);
  // Half of 640 is 320, and a quarter of the way down is (1 - 0.25) * 1096 = 822 from the bottom.
  EXPECT_NEAR(moved->point.x, 320, 1e-4);
  EXPECT_NEAR(moved->point.y, 822, 1e-4);
  auto up = input.translate(finger(SDL_FINGERUP, 1, 0.5f, 0.25f), view);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->kind, K::TouchUp);
  EXPECT_FALSE(input.touchIsDown());
  // Mouse events SDL makes up from a finger do not count twice.
  EXPECT_FALSE(input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID), view));
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  EXPECT_FALSE(input.translate(motion, view)) << "a move with no touch down";
}

TEST(SdlInput, BackIsEscapeOrAndroidBackOnRelease) {
  eng::View view;
  eng::SdlInput input;
  // The press gives nothing, so one press and release of the key makes one Back.
  EXPECT_FALSE(input.translate(key(SDL_KEYDOWN, SDLK_ESCAPE), view));
  for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    auto e = input.translate(key(SDL_KEYUP, k), view);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, K::Back);
  }
  EXPECT_FALSE(input.translate(key(SDL_KEYUP, SDLK_SPACE), view));
}

TEST(SdlInput, WindowLifeEvents) {
  eng::View view;
  eng::SdlInput input;
  auto window = [&](Uint8 what, int w = 0, int h = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = w;
    e.window.data2 = h;
    return input.translate(e, view);
  };
  EXPECT_EQ(window(SDL_WINDOWEVENT_MINIMIZED)->kind, K::Background);
  EXPECT_EQ(window(SDL_WINDOWEVENT_HIDDEN)->kind, K::Background);
  EXPECT_EQ(window(SDL_WINDOWEVENT_RESTORED)->kind, K::Foreground);
  // The new size is reported as SDL gives it, in window units and not scaled to the canvas.
  auto resized = window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 1200);
  EXPECT_EQ(resized->kind, K::Resized);
  EXPECT_EQ(resized->size, (eng::Size{800, 1200}));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(input.translate(quit, view)->kind, K::Quit);
  SDL_Event bg{};
  // The application going to the background ends in the same event as a minimised or hidden
  // window.
  bg.type = SDL_APP_WILLENTERBACKGROUND;
  EXPECT_EQ(input.translate(bg, view)->kind, K::Background);
}

}  // namespace
