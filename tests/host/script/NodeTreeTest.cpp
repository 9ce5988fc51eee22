/*
 * Builds small scenes by hand and checks what treeFields makes of them: the scene's name in the
 * first field, the node list as raw JSON in the second. The parsed list is compared by position,
 * so the order of the nodes is checked along with their paths, transforms and boxes. A null scene
 * must still give both fields, with an empty name and an empty list.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "host/script/NodeTree.h"
#include "tests/host/MiniJson.h"
#include "tests/support/TestEngine.h"

namespace {

TEST(NodeTree, ListsEveryNodeWithPathImagePositionAndCanvasBox) {
  test::TestEngine t;
  t.addPicture("pic.png", 100, 50);
  auto scene = eng::Scene::create();
  scene->setName("Scene_Test");
  auto* layer = scene->add(std::make_unique<eng::Layer>());
  layer->setName("Scene_Test");
  layer->setPosition(10, 20);
  auto* pic = layer->add(eng::Sprite::create("pic.png"), 3);
  pic->setPosition(200, 300);
  pic->setScale(2);
  pic->setRotation(90);
  pic->setOpacity(128);
  // With z -1 this sprite is still expected after pic, which has z 3, so the list follows the
  // order of adding and not z. It shares its name with the next sibling, which is what brings out
  // the #1 and #2 suffixes.
  auto* hidden = layer->add(eng::Sprite::create("pic.png"), -1);
  hidden->setVisible(false);
  hidden->setName("twin");
  layer->add(std::make_unique<eng::Node>())->setName("twin");
  pic->add(std::make_unique<eng::Node>())->setPosition(5, 6);

  auto fields = treeFields(scene.get());
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(std::get<std::string>(fields[0].value), "Scene_Test");
  test::Json nodes = test::Json::parse(std::get<eng::RawJson>(fields[1].value).text);
  ASSERT_EQ(nodes.items.size(), 6u);
  // A parent comes before its children, and pic's child before pic's siblings. Unnamed nodes go by
  // a number: pic is "0" under the layer, and its own child is "0" under pic.
  const char* paths[] = {"Scene_Test",
                         "Scene_Test/Scene_Test",
                         "Scene_Test/Scene_Test/0",
                         "Scene_Test/Scene_Test/0/0",
                         "Scene_Test/Scene_Test/twin#1",
                         "Scene_Test/Scene_Test/twin#2"};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(nodes[i]["path"].s, paths[i]);

  const test::Json& p = nodes[2];
  EXPECT_EQ(p["image"].s, "pic.png");
  EXPECT_EQ(p["x"].n, 200);
  EXPECT_EQ(p["y"].n, 300);
  EXPECT_EQ(p["sx"].n, 2);
  EXPECT_EQ(p["sy"].n, 2);
  EXPECT_EQ(p["rot"].n, 90);
  EXPECT_EQ(p["opacity"].n, 128);
  EXPECT_TRUE(p["visible"].b);
  EXPECT_EQ(p["z"].n, 3);
  // 100 x 50 turned a quarter and doubled: 100 wide, 200 high around (210, 320) on the canvas.
  const double box[] = {160, 220, 100, 200};
  ASSERT_EQ(p["box"].items.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(p["box"][i].n, box[i], 1e-3) << i;

  EXPECT_FALSE(nodes[4]["visible"].b);
  EXPECT_EQ(nodes[4]["z"].n, -1);
  EXPECT_EQ(nodes[5]["image"].s, "");
  EXPECT_EQ(nodes[0]["box"][2].n, 640);
}

TEST(NodeTree, NoSceneGivesAnEmptyList) {
  auto fields = treeFields(nullptr);
  EXPECT_EQ(std::get<std::string>(fields[0].value), "");
  EXPECT_EQ(std::get<eng::RawJson>(fields[1].value).text, "[]");
}

}  // namespace
