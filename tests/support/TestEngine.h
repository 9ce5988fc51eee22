#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace test {

// A fresh headless engine installed for one test, with a temporary asset folder where tests can
// drop small picture files of any size.
class TestEngine {
 public:
  explicit TestEngine(eng::Backends backends = {});
  ~TestEngine();

  eng::Engine& engine() { return *engine_; }
  eng::Director& director() { return engine_->director(); }
  eng::EventLog& log() { return engine_->log(); }
  const std::filesystem::path& assetDir() const { return dir_; }

  // Writes a PNG header of the given size under `file` in the asset folder.
  void addPicture(const std::string& file, int width, int height);
  // Adds the real asset pack (when it has been built) to the search path.
  void useAssetPack();

  // Runs frames of `step` seconds until `seconds` of game time have passed.
  void run(double seconds, double step = 1.0 / 60);
  void frame(double step = 1.0 / 60) { director().mainLoop(step); }
  double now() const { return engine_->director().gameTime(); }

  // Runs a new scene holding a plain layer and returns the layer.
  eng::Layer* runPlainScene(const std::string& name = "TestScene");

  std::vector<eng::Event> events(const std::string& ev) const { return engine_->log().named(ev); }
  // File names of the `sound` events so far, in order.
  std::vector<std::string> sounds() const;

  // Input in canvas points, as a finger gives it.
  void tap(eng::Vec2 p);
  void back() { engine_->input().keyReleased(eng::KeyCode::Back); }
  // Taps the centre of the node's box on the canvas.
  void tapNode(const eng::Node* node);

 private:
  std::filesystem::path dir_;
  std::unique_ptr<eng::Engine> engine_;
};

// Nodes of a tree by picture file name (a sprite's picture or a button's normal picture).
eng::Node* findByImage(eng::Node* root, const std::string& image);
std::vector<eng::Node*> findAllByImage(eng::Node* root, const std::string& image);
// The node's content rectangle on the canvas.
eng::Rect canvasBox(const eng::Node* node);

}  // namespace test
