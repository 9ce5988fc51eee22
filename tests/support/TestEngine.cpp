/*
 * Gives a test a real engine with a private asset folder and simulated time that moves only when
 * the test runs frames. Scenes go in through the director, touches through the input object, and
 * results are read from the log or by searching the node tree.
 */
#include "tests/support/TestEngine.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

namespace test {

namespace {
std::atomic<int> counter{0};

void put32(std::ofstream& out, std::uint32_t v) {
  char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  out.write(b, 4);
}
}  // namespace

// The folder must exist before it joins the asset path, and the process id with the counter keeps
// its name unique.
TestEngine::TestEngine(eng::Backends backends) {
  dir_ = std::filesystem::temp_directory_path() /
         ("fairyday-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(dir_);
  engine_ = std::make_unique<eng::Engine>(std::move(backends));
  engine_->install();
  engine_->assetPath().addFolder(dir_.string());
}

// The engine goes first, while its folder still exists. The error code keeps a failed removal from
// throwing out of a destructor.
TestEngine::~TestEngine() {
  engine_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

// Writes just the signature and the start of the header chunk, 29 bytes with no pixels, so only
// the dimensions can be read from it.
void TestEngine::addPicture(const std::string& file, int width, int height) {
  std::ofstream out(dir_ / file, std::ios::binary);
  const char sig[8] = {char(0x89), 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  out.write(sig, 8);
  put32(out, 13);
  out.write("IHDR", 4);
  put32(out, static_cast<std::uint32_t>(width));
  put32(out, static_cast<std::uint32_t>(height));
  const char rest[5] = {8, 6, 0, 0, 0};
  out.write(rest, 5);
}

void TestEngine::useAssetPack() {
#ifdef FAIRYDAY_ASSET_DIR
  engine_->assetPath().addFolder(FAIRYDAY_ASSET_DIR);
#endif
}

void TestEngine::run(double seconds, double step) {
  // The small tolerance absorbs rounding: ten steps of 0.1 add up to slightly less than 1, and
  // without it an eleventh frame would run.
  double end = now() + seconds;
  while (now() + 1e-9 < end) director().mainLoop(step);
}

eng::Layer* TestEngine::runPlainScene(const std::string& name) {
  auto scene = eng::Scene::create();
  scene->setName(name);
  auto* layer = scene->add(std::make_unique<eng::Layer>());
  if (director().runningScene())
    director().replaceScene(std::move(scene));
  else
    director().runWithScene(std::move(scene));
  // A frame of zero length lets the director handle the new scene without advancing time. The
  // returned layer belongs to that scene and must not be used after it is gone.
  frame(0);
  return layer;
}

std::vector<std::string> TestEngine::sounds() const {
  std::vector<std::string> out;
  for (const auto& e : events("sound")) out.push_back(e.str("file"));
  return out;
}

// Both events are sent in one call, with no frame in between.
void TestEngine::tap(eng::Vec2 p) {
  engine_->input().touchBegan(p);
  engine_->input().touchEnded(p);
}

void TestEngine::tapNode(const eng::Node* node) { tap(canvasBox(node).center()); }

std::vector<eng::Node*> findAllByImage(eng::Node* root, const std::string& image) {
  std::vector<eng::Node*> out;
  // A lambda cannot name itself, so it is passed in as self. Parents are visited before their
  // children, which makes findByImage return the first match in that order.
  auto walk = [&](auto&& self, eng::Node* n) -> void {
    if (n->imageFile() == image) out.push_back(n);
    for (const auto& c : n->children()) self(self, c.get());
  };
  if (root) walk(walk, root);
  return out;
}

eng::Node* findByImage(eng::Node* root, const std::string& image) {
  auto all = findAllByImage(root, image);
  return all.empty() ? nullptr : all.front();
}

eng::Rect canvasBox(const eng::Node* node) {
  eng::Size s = node->contentSize();
  // The node's own box starts at (0, 0); the transform carries its position, scale and those of
  // its parents.
  return node->nodeToWorldTransform().applyToRect({0, 0, s.width, s.height});
}

}  // namespace test
