#include "tests/support/TestEngine.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace test {

namespace {
std::atomic<int> counter{0};

void put32(std::ofstream& out, std::uint32_t v) {
  char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  out.write(b, 4);
}
}  // namespace

TestEngine::TestEngine(eng::Backends backends) {
  dir_ = std::filesystem::temp_directory_path() /
         ("fairyday-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(dir_);
  engine_ = std::make_unique<eng::Engine>(std::move(backends));
  engine_->install();
  engine_->assetPath().addFolder(dir_.string());
}

TestEngine::~TestEngine() {
  engine_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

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
  frame(0);
  return layer;
}

}  // namespace test
