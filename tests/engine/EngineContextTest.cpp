#include <gtest/gtest.h>

#include <memory>

#include "engine/action/Actions.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "tests/support/TestEngine.h"

using namespace eng;

namespace {

constexpr double kFrame = 1.0 / 60;

// One engine's scene: a node moving along x, a scheduled counter and a touch listener on the layer.
struct World {
  test::TestEngine& t;
  Layer* layer = nullptr;
  Node* mover = nullptr;
  int ticks = 0;
  int touches = 0;
  Engine* seenByCallBack = nullptr;

  void build(Vec2 target) {
    auto scene = Scene::create();
    layer = scene->add(std::make_unique<Layer>());
    mover = layer->add(std::make_unique<Node>());
    mover->runAction(MoveTo::create(1.0, target));
    layer->schedule([this](double) { ++ticks; }, 0.1, "tick");
    layer->runAction(
        Sequence::create({DelayTime::create(0.2), CallFunc::create([this] { seenByCallBack = &engine(); })}));
    TouchListener l;
    l.onBegan = [this](const Touch&) {
      ++touches;
      return true;
    };
    l.onMoved = [](const Touch&) {};
    l.onEnded = [](const Touch&) {};
    t.engine().input().addTouchListener(layer, std::move(l));
    t.director().runWithScene(std::move(scene));
  }
};

TEST(EngineContext, TwoEnginesSideBySideEachAdvanceTheirOwnScene) {
  test::TestEngine first;
  World a{first};
  a.build({100, 0});
  test::TestEngine second;  // installed now: game code's engine() is this one
  World b{second};
  b.build({0, 200});
  ASSERT_EQ(Engine::current(), &second.engine());

  for (int i = 0; i < 30; ++i) {
    first.frame(kFrame);
    second.frame(kFrame);
  }
  EXPECT_NEAR(a.mover->position().x, 50, 1e-6);
  EXPECT_NEAR(b.mover->position().y, 100, 1e-6);
  EXPECT_EQ(a.ticks, 5);
  EXPECT_EQ(b.ticks, 5);
  EXPECT_NEAR(first.now(), 0.5, 1e-9);
  EXPECT_NEAR(second.now(), 0.5, 1e-9);
  // Game code called from an engine's frame reaches that engine, whichever is installed.
  EXPECT_EQ(a.seenByCallBack, &first.engine());
  EXPECT_EQ(b.seenByCallBack, &second.engine());
  EXPECT_EQ(Engine::current(), &second.engine());
  // Each engine logs its own scene and delivers its own touches.
  EXPECT_EQ(first.events("scene").size(), 1u);
  EXPECT_EQ(second.events("scene").size(), 1u);
  first.tap({10, 10});
  EXPECT_EQ(a.touches, 1);
  EXPECT_EQ(b.touches, 0);

  // One engine alone goes on: the other's scene stays where it was.
  for (int i = 0; i < 30; ++i) second.frame(kFrame);
  EXPECT_NEAR(a.mover->position().x, 50, 1e-6);
  EXPECT_NEAR(b.mover->position().y, 200, 1e-6);
  EXPECT_EQ(a.ticks, 5);
  EXPECT_EQ(b.ticks, 10);
}

TEST(EngineContext, ANodeMadeUnderTheOtherEngineFollowsTheSceneItJoins) {
  test::TestEngine first;
  World a{first};
  a.build({100, 0});
  first.frame(kFrame);
  test::TestEngine second;  // installed: nodes made from here on start out in it

  auto stray = std::make_unique<Node>();
  stray->runAction(MoveBy::create(0.5, {0, 60}));
  int calls = 0;
  stray->schedule([&calls](double) { ++calls; }, 0.25, "count");
  auto particles = ParticleSystem::create("none.plist");
  ParticleSystem* emitter = particles.get();
  Node* joined = a.layer->add(std::move(stray));
  joined->add(std::move(particles));
  EXPECT_EQ(&engineOf(*joined), &first.engine());
  EXPECT_EQ(&engineOf(*emitter), &first.engine());
  EXPECT_EQ(joined->numberOfRunningActions(), 1u);

  for (int i = 0; i < 30; ++i) {
    first.frame(kFrame);
    second.frame(kFrame);
  }
  EXPECT_NEAR(joined->position().y, 60, 1e-6);
  EXPECT_EQ(calls, 2);
  // The second engine kept nothing of the node.
  EXPECT_EQ(second.engine().actions().size(), 0u);
  EXPECT_FALSE(second.engine().scheduler().isScheduled(joined, "count"));
  EXPECT_TRUE(first.engine().scheduler().isScheduled(joined, "count"));
  joined->removeFromParent();
  first.frame(kFrame);
}

TEST(EngineContext, ASceneRunByAnotherEnginesDirectorBelongsToThatEngine) {
  test::TestEngine first;
  test::TestEngine second;
  // Built while the second engine is installed, run by the first.
  auto scene = Scene::create();
  Node* mover = scene->add(std::make_unique<Node>());
  mover->runAction(MoveTo::create(0.5, {30, 0}));
  first.director().runWithScene(std::move(scene));
  for (int i = 0; i < 30; ++i) {
    first.frame(kFrame);
    second.frame(kFrame);
  }
  EXPECT_NEAR(mover->position().x, 30, 1e-6);
  EXPECT_EQ(&engineOf(*mover), &first.engine());
}

}  // namespace
