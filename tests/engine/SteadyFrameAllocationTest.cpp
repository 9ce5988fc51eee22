// A steady frame (nothing new on screen, loops repeating, particles flowing) allocates nothing: this
// binary counts every operator new while the counter is armed.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/Engine.h"
#include "engine/backends/sdl/OffscreenTarget.h"
#include "engine/backends/sdl/SdlContext.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "shell/SceneRegistry.h"
#include "tests/scenes/levels/DoctorTestFixture.h"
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
// A frame that logs an event (a coin caught and its sound) is something happening, not a steady
// frame; only a few of those are left out of the count.
constexpr int kMaxEventfulFrames = 10;

struct Count {
  long allocations = 0;
  int eventfulFrames = 0;
};

// The 600 frames after one drawn frame (so caches the drawing fills have their room).
Count countSteadyFrames(test::TestEngine& t) {
  bool eventful = false;
  t.log().addListener([&eventful](const eng::Event&) { eventful = true; });
  t.director().drawFrame(t.engine().renderer());
  Count c;
  for (int i = 0; i < kSteadyFrames; ++i) {
    eventful = false;
    allocations = 0;
    counting = true;
    t.frame(kFrame);
    if (i % kDrawEvery == 0) t.director().drawFrame(t.engine().renderer());
    counting = false;
    if (eventful)
      ++c.eventfulFrames;
    else
      c.allocations += allocations.load();
  }
  return c;
}

eng::Backends offscreenBackends(eng::OffscreenTarget& target) {
  eng::Backends backends;
  backends.renderer = std::make_unique<eng::SdlRenderer>(target.renderer());
  return backends;
}

// Made before the engine that draws into it.
struct Offscreen {
  eng::SdlContext sdl{eng::SdlContext::Mode::Offscreen};
  eng::OffscreenTarget target{540, 925};
};

struct Case {
  const char* screen;
  double settle;  // game seconds after which the screen only repeats itself
};

class SteadyFrame : public testing::TestWithParam<Case> {};

TEST_P(SteadyFrame, AllocatesNothing) {
  Offscreen out;
  test::TestEngine t(offscreenBackends(out.target));
  t.useAssetPack();
  t.director().runWithScene([name = std::string(GetParam().screen)] { return createSceneByName(name); });
  t.run(GetParam().settle);

  const Count c = countSteadyFrames(t);
  EXPECT_EQ(c.allocations, 0) << GetParam().screen;
  EXPECT_LE(c.eventfulFrames, kMaxEventfulFrames) << GetParam().screen;
  ASSERT_NE(t.director().runningScene(), nullptr);
  EXPECT_EQ(t.director().runningScene()->name(), GetParam().screen);
}

// The sleeping level's intro runs until about 13 s (its one-off steps are made as they are reached);
// the coin game's slowest coin ends its first fall at 49 s, and every fall after reuses the first's.
INSTANTIATE_TEST_SUITE_P(Screens, SteadyFrame,
                         testing::Values(Case{"Scene_Home", 12}, Case{"Scene_WakeUp", 6},
                                         Case{"Scene_Collect_Things", 6}, Case{"Scene_Doctor_Treatment", 6},
                                         Case{"Scene_Open_House", 6}, Case{"Scene_Sleeping_Section", 16},
                                         Case{"Scene_Collect_Coin", 50}),
                         [](const testing::TestParamInfo<Case>& p) { return std::string(p.param.screen); });

class DoctorDressUpSteady : private Offscreen, public test::DoctorLevel {
 protected:
  DoctorDressUpSteady() : DoctorLevel(offscreenBackends(target)) {}
};

TEST_F(DoctorDressUpSteady, AllocatesNothingWithAColumnOpen) {
  treat();
  ASSERT_TRUE(level->stage("close-up")->done());
  d.tapNode(view.categoryButtons[0]);
  d.wait(2);
  ASSERT_TRUE(view.itemButtons[0][0]->isVisibleInTree());

  const Count c = countSteadyFrames(t);
  EXPECT_EQ(c.allocations, 0);
  EXPECT_LE(c.eventfulFrames, kMaxEventfulFrames);
  EXPECT_TRUE(view.itemButtons[0][0]->isVisibleInTree());
}

}  // namespace
