// A steady frame (nothing new on screen, loops repeating, particles flowing) allocates nothing: this
// binary counts every operator new while the counter is armed.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "app/shell/SceneRegistry.h"
#include "engine/Engine.h"
#include "engine/backends/sdl/OffscreenTarget.h"
#include "engine/backends/sdl/SdlContext.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "tests/support/TestEngine.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* allocate(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  std::size_t a = static_cast<std::size_t>(align);
  std::size_t rounded = (size + a - 1) / a * a;
  if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kSteadyFrames = 600;
constexpr int kDrawEvery = 3;

struct Case {
  const char* screen;
  double settle;  // game seconds after which the screen only repeats itself
};

class SteadyFrame : public testing::TestWithParam<Case> {};

TEST_P(SteadyFrame, AllocatesNothing) {
  eng::SdlContext sdl(eng::SdlContext::Mode::Offscreen);
  eng::OffscreenTarget target(540, 925);
  eng::Backends backends;
  backends.renderer = std::make_unique<eng::SdlRenderer>(target.renderer());
  test::TestEngine t(std::move(backends));
  t.useAssetPack();
  t.director().runWithScene([name = std::string(GetParam().screen)] { return createSceneByName(name); });
  t.run(GetParam().settle);
  // One drawn frame first, so caches the drawing fills have their room.
  t.director().drawFrame(t.engine().renderer());

  allocations = 0;
  counting = true;
  for (int i = 0; i < kSteadyFrames; ++i) {
    t.frame(kFrame);
    if (i % kDrawEvery == 0) t.director().drawFrame(t.engine().renderer());
  }
  counting = false;
  EXPECT_EQ(allocations.load(), 0) << GetParam().screen;
  ASSERT_NE(t.director().runningScene(), nullptr);
  EXPECT_EQ(t.director().runningScene()->name(), GetParam().screen);
}

INSTANTIATE_TEST_SUITE_P(Screens, SteadyFrame,
                         testing::Values(Case{"Scene_Home", 12}, Case{"Scene_WakeUp", 6},
                                         Case{"Scene_Collect_Things", 6}, Case{"Scene_Doctor_Treatment", 6},
                                         Case{"Scene_Open_House", 6}),
                         [](const testing::TestParamInfo<Case>& p) { return std::string(p.param.screen); });

}  // namespace
