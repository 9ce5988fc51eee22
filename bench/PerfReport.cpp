// One table of the frame-cost, memory and speed figures, each beside the figure it is compared with,
// all measured in this run. `perf_report` draws offscreen with SDL's software renderer; with
// `--window` it draws in a window (the OpenGL renderer under Xvfb).

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/backends/sdl/OffscreenTarget.h"
#include "engine/backends/sdl/SdlContext.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/services/Texture.h"
#include "host/script/ShotFile.h"
#include "shell/SceneRegistry.h"
#include "tests/scenes/levels/DoctorTestFixture.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

namespace {
void* allocate(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void release(void* p) { std::free(p); }
}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 540, kHeight = 925;
constexpr double kFrame = 1.0 / 60;
constexpr int kTimedFrames = 40;
constexpr double kMiB = 1024.0 * 1024.0;

double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Where each drawn picture went in one frame: what a plain SDL loop draws again.
struct DrawnImage {
  std::string path;
  eng::UvRect uv;
  eng::Quad quad;
  std::uint8_t opacity;
};

// Passes everything to the real renderer and notes the pictures.
class NotingRenderer : public eng::Renderer {
 public:
  explicit NotingRenderer(eng::SdlRenderer& r) : r_(r) {}
  std::vector<DrawnImage> images;
  void beginFrame() override { r_.beginFrame(); }
  void drawImage(const eng::Texture& t, const eng::UvRect& uv, const eng::Quad& q, std::uint8_t o) override {
    images.push_back({t.path(), uv, q, o});
    r_.drawImage(t, uv, q, o);
  }
  void drawText(const eng::TextStyle& s, const std::string& text, const eng::Quad& q,
                std::uint8_t o) override {
    r_.drawText(s, text, q, o);
  }
  void drawTriangles(const eng::Texture* t, const std::vector<eng::Vertex>& v, eng::Blend b) override {
    r_.drawTriangles(t, v, b);
  }
  void fillCanvas(eng::Color4B c) override { r_.fillCanvas(c); }
  void endFrame() override { r_.endFrame(); }
  eng::Size measureText(const eng::TextStyle& s, const std::string& text) override {
    return r_.measureText(s, text);
  }

 private:
  eng::SdlRenderer& r_;
};

// The plain loop: whole pictures, all blended, drawn at the very rectangles the engine drew.
class RawLoop {
 public:
  explicit RawLoop(SDL_Renderer* r) : r_(r) {}
  ~RawLoop() {
    for (auto& [path, t] : textures_) SDL_DestroyTexture(t);
  }
  void draw(const std::vector<DrawnImage>& list) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    const double sx = w / 640.0, sy = h / 1096.0;
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    static const int kIndices[6] = {0, 1, 2, 1, 3, 2};
    for (const DrawnImage& d : list) {
      SDL_Texture* t = texture(d.path);
      if (!t) continue;
      SDL_Color c{255, 255, 255, d.opacity};
      auto v = [&](eng::Vec2 p, double u, double vv) {
        return SDL_Vertex{{float(p.x * sx), float(h - p.y * sy)}, c, {float(u), float(vv)}};
      };
      SDL_Vertex vs[4] = {v(d.quad.bl, d.uv.u0, d.uv.v1), v(d.quad.br, d.uv.u1, d.uv.v1),
                          v(d.quad.tl, d.uv.u0, d.uv.v0), v(d.quad.tr, d.uv.u1, d.uv.v0)};
      SDL_RenderGeometry(r_, t, vs, 4, kIndices, 6);
    }
  }

 private:
  SDL_Texture* texture(const std::string& path) {
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second;
    SDL_Texture* t = nullptr;
    if (SDL_Surface* s = IMG_Load(path.c_str())) {
      t = SDL_CreateTextureFromSurface(r_, s);
      SDL_FreeSurface(s);
      if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    textures_.emplace(path, t);
    return t;
  }
  SDL_Renderer* r_;
  std::map<std::string, SDL_Texture*> textures_;
};

// Waits for the renderer to finish what it was given (a GPU works on after the calls return).
void finish(SDL_Renderer* r) {
  std::uint32_t px = 0;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &px, 4);
}

struct Surface {
  SDL_Window* window = nullptr;
  std::unique_ptr<eng::OffscreenTarget> offscreen;
  SDL_Renderer* renderer = nullptr;
  explicit Surface(bool windowed) {
    if (windowed) {
      window = SDL_CreateWindow("perf", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight, 0);
      renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    } else {
      offscreen = std::make_unique<eng::OffscreenTarget>(kWidth, kHeight);
      renderer = offscreen->renderer();
    }
  }
  ~Surface() {
    if (window) {
      SDL_DestroyRenderer(renderer);
      SDL_DestroyWindow(window);
    }
  }
};

struct Game {
  std::unique_ptr<eng::Engine> engine;
  eng::SdlRenderer* renderer = nullptr;
  Game(SDL_Renderer* r, eng::SdlTextureStore::Options o) {
    auto owned = std::make_unique<eng::SdlRenderer>(r);
    renderer = owned.get();
    renderer->textures().setOptions(o);
    eng::Backends b;
    b.renderer = std::move(owned);
    engine = std::make_unique<eng::Engine>(std::move(b));
    engine->install();
    engine->assetPath().addFolder(FAIRYDAY_ASSET_DIR);
    engine->log().setKeepHistory(false);
  }
  void run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) engine->director().mainLoop(kFrame);
  }
};

struct Row {
  std::string what, figure, beside, goal;
};
std::vector<Row> rows;
char buf[256];
std::string fmt(const char* f, double a) {
  std::snprintf(buf, sizeof buf, f, a);
  return buf;
}

struct ScreenCase {
  std::string name;
  double at;
};

std::vector<ScreenCase> screens() {
  std::vector<ScreenCase> out{{"Scene_Home", 3}, {"Scene_Home", 10}};
  for (const std::string& n : sceneNames())
    if (n != "Scene_Home" && n != "Reward_Video" && n != "Scene_Loading") out.push_back({n, 4});
  return out;
}

// The engine's frame against the raw loop over the same draw list, and (offscreen) what it blends and
// holds, for the screen the director runs now.
void measureFrame(SDL_Renderer* sdl, eng::Director& director, eng::SdlRenderer& renderer, bool windowed,
                  const char* label, const std::string& screen) {
  SDL_RendererInfo info;
  SDL_GetRendererInfo(sdl, &info);
  NotingRenderer noting(renderer);
  director.drawFrame(noting);
  finish(sdl);
  const auto stats = renderer.stats();
  auto t0 = Clock::now();
  for (int i = 0; i < kTimedFrames; ++i) director.drawFrame(renderer);
  finish(sdl);
  double engineMs = msSince(t0) / kTimedFrames;
  RawLoop raw(sdl);
  raw.draw(noting.images);
  finish(sdl);
  t0 = Clock::now();
  for (int i = 0; i < kTimedFrames; ++i) raw.draw(noting.images);
  finish(sdl);
  double rawMs = msSince(t0) / kTimedFrames;
  rows.push_back(
      {std::string("frame, ") + label + " (" + info.name + "): " + screen, fmt("%.2f ms", engineMs),
       fmt("raw untrimmed %.2f ms", rawMs) + fmt(" (%.0f %%)", 100 * engineMs / rawMs), "<= 20 %"});
  if (windowed) return;
  const double canvas = double(kWidth) * kHeight;
  rows.push_back({"blended per frame: " + screen, fmt("%.2f x canvas", stats.blended / canvas),
                  fmt("copied %.2f x canvas", stats.copied / canvas), "<= 2"});
  const auto& store = renderer.textures();
  rows.push_back({"decoded pictures: " + screen, fmt("%.1f MiB", double(store.keptBytes()) / kMiB),
                  fmt("untrimmed %.1f MiB", double(store.wholeBytes()) / kMiB) +
                      fmt(" (%.0f %%)", 100.0 * double(store.keptBytes()) /
                                            double(std::max<std::size_t>(1, store.wholeBytes()))),
                  "<= 25 %"});
}

// The Doctor level played by touches up to its dress-up choice, the first column open.
class DoctorDressUp : public test::DoctorLevel {
 public:
  DoctorDressUp(eng::Backends b, eng::SdlRenderer* r) : DoctorLevel(std::move(b)), renderer(r) {}
  void TestBody() override {}
  void play() {
    SetUp();
    t.engine().log().setKeepHistory(false);
    treat();
    d.tapNode(level->categoryButtons[0]);
    d.wait(2);
  }
  eng::Director& director() { return t.director(); }
  bool columnOpen() const { return level->itemButtons[0][0]->isVisibleInTree(); }
  eng::SdlRenderer* renderer;
};

void doctorDressUpFrame(Surface& surface, bool windowed, const char* label) {
  auto owned = std::make_unique<eng::SdlRenderer>(surface.renderer);
  eng::SdlRenderer* r = owned.get();
  eng::Backends b;
  b.renderer = std::move(owned);
  DoctorDressUp doctor(std::move(b), r);
  doctor.play();
  if (!doctor.columnOpen()) {
    rows.push_back({"Scene_Doctor_Treatment, dress-up column open", "not reached", "", ""});
    return;
  }
  measureFrame(surface.renderer, doctor.director(), *r, windowed, label,
               "Scene_Doctor_Treatment, dress-up column open");
}

void frameCosts(bool windowed, const char* label) {
  Surface surface(windowed);
  if (!surface.renderer) {
    rows.push_back({std::string(label) + ": no renderer", SDL_GetError(), "", ""});
    return;
  }
  for (const ScreenCase& c : screens()) {
    Game g(surface.renderer, {});
    g.engine->director().runWithScene([n = c.name] { return createSceneByName(n); });
    g.run(c.at);
    measureFrame(surface.renderer, g.engine->director(), *g.renderer, windowed, label,
                 c.name + " at " + fmt("%.0f s", c.at));
  }
  doctorDressUpFrame(surface, windowed, label);
}

// Destroying a screen early and after 3,000 screens were made and destroyed without a touch; another
// Home stays alive so that no destroy releases its pictures.
void destroyCost() {
  Surface surface(false);
  Game g(surface.renderer, {});
  auto keeper = createSceneByName("Scene_Home");
  auto timedDestroy = [](int n) {
    double total = 0;
    for (int i = 0; i < n; ++i) {
      auto s = createSceneByName("Scene_Home");
      auto t0 = Clock::now();
      s.reset();
      total += msSince(t0);
    }
    return total / n;
  };
  constexpr int kScreens = 3000, kTimed = 20;
  const double early = timedDestroy(kTimed);
  for (int i = 0; i < kScreens; ++i) createSceneByName("Scene_Home").reset();
  const double late = timedDestroy(kTimed);
  rows.push_back({"destroy a Scene_Home after 3,000 screens", fmt("%.3f ms", late),
                  fmt("after one %.3f ms", early) + fmt(" (%.2f x)", late / early), "same"});
}

void walkAndCreation() {
  Surface surface(false);
  // Peak of decoded pictures over a walk through every screen, with release, trimmed and not.
  double peak[2] = {0, 0};
  double walkGame = 0, walkWall = 0;
  for (int trimmed = 0; trimmed < 2; ++trimmed) {
    Game g(surface.renderer, {trimmed == 1, trimmed == 1});
    auto t0 = Clock::now();
    double game = 0;
    for (const ScreenCase& c : screens()) {
      if (c.name == "Scene_Home" && c.at > 3) continue;
      g.engine->director().replaceScene([n = c.name] { return createSceneByName(n); });
      if (!g.engine->director().runningScene())
        g.engine->director().runWithScene([n = c.name] { return createSceneByName(n); });
      for (int f = 0; f < 6 * 60; ++f) {
        g.engine->director().mainLoop(kFrame);
        game += kFrame;
        if (f % 30 == 0) g.engine->director().drawFrame(*g.renderer);
        peak[trimmed] = std::max(peak[trimmed], double(g.renderer->textures().keptBytes()));
      }
    }
    if (trimmed == 1) {
      walkGame = game;
      walkWall = msSince(t0) / 1000;
    }
  }
  rows.push_back({"decoded pictures, peak over a walk through every screen", fmt("%.1f MiB", peak[1] / kMiB),
                  fmt("untrimmed, never released %.1f MiB", peak[0] / kMiB), "<= 40 MiB"});
  rows.push_back({"walk (6 s a screen, drawn every 30th frame)",
                  fmt("%.0f game s / wall s", walkGame / walkWall), "", ""});

  // Scene creation: cold decodes the pictures, warm finds them loaded.
  double worstWarm = 0, worstCold = 0;
  std::string worstName;
  for (const ScreenCase& c : screens()) {
    if (c.at > 3 && c.name == "Scene_Home") continue;
    Game g(surface.renderer, {});
    auto t0 = Clock::now();
    auto first = createSceneByName(c.name);
    double cold = msSince(t0);
    t0 = Clock::now();
    constexpr int kWarm = 10;
    for (int i = 0; i < kWarm; ++i) auto again = createSceneByName(c.name);
    double warm = msSince(t0) / kWarm;
    if (warm > worstWarm) worstName = c.name;
    worstWarm = std::max(worstWarm, warm);
    worstCold = std::max(worstCold, cold);
    rows.push_back(
        {"createScene(): " + c.name, fmt("warm %.2f ms", warm), fmt("cold %.1f ms", cold), "warm <= 2 ms"});
  }

  // Allocations in steady frames of Home (drawn every frame).
  {
    Game g(surface.renderer, {});
    g.engine->director().runWithScene([] { return createSceneByName("Scene_Home"); });
    g.run(12);
    g.engine->director().drawFrame(*g.renderer);
    allocations = 0;
    counting = true;
    for (int i = 0; i < 600; ++i) {
      g.engine->director().mainLoop(kFrame);
      g.engine->director().drawFrame(*g.renderer);
    }
    counting = false;
    rows.push_back({"allocations per steady frame (Home, 600 frames)",
                    fmt("%.3f", double(allocations.load()) / 600), "", "0"});
  }

  // A shot: the fast writer against the library's default compression, same frame.
  {
    Game g(surface.renderer, {});
    g.engine->director().runWithScene([] { return createSceneByName("Scene_Home"); });
    g.run(3);
    g.engine->director().drawFrame(*g.renderer);
    constexpr int kShots = 10;
    std::string error;
    auto t0 = Clock::now();
    for (int i = 0; i < kShots; ++i) writeShot(surface.renderer, "perf-shot.png", error);
    double fast = msSince(t0) / kShots;
    t0 = Clock::now();
    for (int i = 0; i < kShots; ++i) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
      SDL_RenderReadPixels(surface.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch);
      IMG_SavePNG(s, "perf-shot-default.png");
      SDL_FreeSurface(s);
    }
    double slow = msSince(t0) / kShots;
    std::remove("perf-shot.png");
    std::remove("perf-shot-default.png");
    rows.push_back({"shot (read back, encode, write)", fmt("%.1f ms", fast),
                    fmt("default level %.1f ms", slow) + fmt(" (%.1f x faster)", slow / fast), ">= 2 x"});
  }
}

}  // namespace

int main(int argc, char** argv) {
  bool windowed = argc > 1 && std::string(argv[1]) == "--window";
  eng::SdlContext sdl(windowed ? eng::SdlContext::Mode::Window : eng::SdlContext::Mode::Offscreen);
  registerAllScreens();
  if (windowed) {
    frameCosts(true, "window");
  } else {
    frameCosts(false, "software");
    walkAndCreation();
    destroyCost();
  }
  for (const Row& r : rows)
    std::printf("| %s | %s | %s | %s |\n", r.what.c_str(), r.figure.c_str(), r.beside.c_str(),
                r.goal.c_str());
  return 0;
}
