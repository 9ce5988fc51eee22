// The one table of levels against what the build has: a row per level screen, and each row's values
// used where they belong.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "defs/Levels.h"
#include "defs/Screens.h"
#include "engine/scene/Scene.h"
#include "scenes/levels/LevelFactories.h"
#include "shell/SceneRegistry.h"
#include "tests/support/TestEngine.h"

namespace {

TEST(LevelTable, EveryRowHasItsLevelScreenAndEveryLevelScreenARow) {
  std::set<std::string> rows, screens;
  for (const LevelConfig& l : kLevels) rows.insert(l.className);
  for (const LevelFactory& f : levelFactories()) screens.insert(f.className);
  EXPECT_EQ(rows, screens);
  EXPECT_EQ(rows.size(), kLevels.size()) << "a class in two rows";
}

TEST(LevelTable, TheScreenOfEachRowIsItsLevelAndItsIndexItsPlace) {
  test::TestEngine t;
  registerAllScreens();
  for (const LevelConfig& l : kLevels) {
    EXPECT_EQ(levelAt(l.index()), &l);
    EXPECT_EQ(levelNamed(l.className), &l);
    auto scene = createScreen(l.screen());
    ASSERT_NE(scene, nullptr) << l.className;
    EXPECT_EQ(scene->name(), l.className);
  }
  EXPECT_EQ(levelAt(-1), nullptr);
  EXPECT_EQ(levelAt(kLevelCount), nullptr);
}

TEST(LevelTable, CardsPlacesAndLinesAreEachLevelsOwn) {
  std::set<std::string> cards, lines;
  std::set<std::pair<double, double>> places;
  for (const LevelConfig& l : kLevels) {
    cards.insert(l.card.picture);
    lines.insert(l.line.file);
    places.insert({l.card.place.x, l.card.place.y});
    EXPECT_NE(std::string(l.line.words), "") << l.className;
    EXPECT_NE(std::string(l.tune), "") << l.className;
  }
  EXPECT_EQ(cards.size(), kLevels.size());
  EXPECT_EQ(lines.size(), kLevels.size());
  EXPECT_EQ(places.size(), kLevels.size());
}

// What a level opens with comes from its row: its tune, and its first line a second after it is in.
class LevelOpening : public ::testing::TestWithParam<int> {};

TEST_P(LevelOpening, PlaysItsRowsTuneAndSaysItsRowsLine) {
  const LevelConfig& l = kLevels[static_cast<std::size_t>(GetParam())];
  test::TestEngine t;
  t.useAssetPack();
  registerAllScreens();
  // Another tune plays, so the level's switch to its own is heard.
  t.engine().audio().playBackgroundMusic("m_elsewhere.mp3", true);
  t.director().runWithScene(createScreen(l.screen()));
  t.run(2.0);
  const auto music = t.events("music");
  ASSERT_FALSE(music.empty());
  EXPECT_EQ(music.back().str("file"), l.tune);
  bool said = false;
  for (const auto& e : t.events("sound")) said = said || e.str("file") == l.line.file;
  EXPECT_TRUE(said) << l.line.file;
}

INSTANTIATE_TEST_SUITE_P(EveryRow, LevelOpening, ::testing::Range(0, kLevelCount), [](const auto& p) {
  return std::string(kLevels[static_cast<std::size_t>(p.param)].className);
});

}  // namespace
