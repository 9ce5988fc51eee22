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
#include "engine/assets/PictureHeader.h"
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
void countOne() {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

// Every allocation goes through these, the libraries' (SDL's, the C library's) as well as ours:
// operator new below calls malloc. Under the address sanitizer its own malloc stays, and only
// operator new is counted.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCountNew = true;
#else
constexpr bool kCountNew = false;
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t n, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void __libc_free(void* p);
void* malloc(std::size_t size) {
  countOne();
  return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
  countOne();
  return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
  countOne();
  return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
}
#endif

namespace {
void* allocate(std::size_t size) {
  if (kCountNew) countOne();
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

using Calls = std::vector<eng::SdlRenderer::SdlCall>;

// The plain loop: the very SDL calls the engine made for a frame (its trimmed textures, its vertices,
// its blend modes), made again without the engine.
void rawFrame(SDL_Renderer* r, const Calls& calls) {
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  for (const auto& c : calls) {
    if (c.fill) {
      const SDL_Color k = c.vertices[0].color;
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(r, k.r, k.g, k.b, k.a);
      SDL_RenderFillRect(r, nullptr);
      continue;
    }
    if (c.texture)
      SDL_SetTextureBlendMode(c.texture, c.blend);
    else
      SDL_SetRenderDrawBlendMode(r, c.blend);
    SDL_RenderGeometry(r, c.texture, c.vertices.data(), int(c.vertices.size()),
                       c.indices.empty() ? nullptr : c.indices.data(), int(c.indices.size()));
  }
}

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

// The engine's frame against the raw loop over the same SDL calls, and (offscreen) what it blends and
// holds, for the screen the director runs now.
void measureFrame(SDL_Renderer* sdl, eng::Director& director, eng::SdlRenderer& renderer, bool windowed,
                  const char* label, const std::string& screen) {
  SDL_RendererInfo info;
  SDL_GetRendererInfo(sdl, &info);
  Calls calls;
  renderer.recordInto(&calls);
  director.drawFrame(renderer);
  renderer.recordInto(nullptr);
  finish(sdl);
  const auto stats = renderer.stats();
  // Alternated in rounds, the best round of each, so a busy machine weighs on both alike.
  double engineMs = 1e9, rawMs = 1e9;
  for (int round = 0; round < 3; ++round) {
    auto t0 = Clock::now();
    for (int i = 0; i < kTimedFrames; ++i) director.drawFrame(renderer);
    finish(sdl);
    engineMs = std::min(engineMs, msSince(t0) / kTimedFrames);
    t0 = Clock::now();
    for (int i = 0; i < kTimedFrames; ++i) rawFrame(sdl, calls);
    finish(sdl);
    rawMs = std::min(rawMs, msSince(t0) / kTimedFrames);
  }
  rows.push_back({std::string("frame, ") + label + " (" + info.name + "): " + screen,
                  fmt("%.2f ms", engineMs),
                  fmt("trimmed raw loop %.2f ms", rawMs) + fmt(" (%.3f x)", engineMs / rawMs), "<= 1.05 x"});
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

// Of the frames every half second up to 10 s, the time of the one that covers the most pixels.
double busiestTime(SDL_Renderer* sdl, const std::string& name) {
  Game g(sdl, {});
  g.engine->director().runWithScene([name] { return createSceneByName(name); });
  double best = -1, bestAt = 0;
  constexpr int kSample = 30;  // frames: half a second
  for (int f = 1; f <= 600; ++f) {
    g.engine->director().mainLoop(kFrame);
    if (f % kSample) continue;
    g.engine->director().drawFrame(*g.renderer);
    const auto& s = g.renderer->stats();
    if (s.blended + s.copied > best) {
      best = s.blended + s.copied;
      bestAt = f * kFrame;
    }
  }
  return bestAt;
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
    d.tapNode(view.categoryButtons[0]);
    d.wait(2);
  }
  eng::Director& director() { return t.director(); }
  bool columnOpen() const { return view.itemButtons[0][0]->isVisibleInTree(); }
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
  for (const std::string& name : sceneNames()) {
    if (name == "Reward_Video") continue;
    const double at = busiestTime(surface.renderer, name);
    Game g(surface.renderer, {});
    g.engine->director().runWithScene([name] { return createSceneByName(name); });
    g.run(at);
    measureFrame(surface.renderer, g.engine->director(), *g.renderer, windowed, label,
                 name + " at " + fmt("%.1f s", at) + " (its busiest)");
  }
  doctorDressUpFrame(surface, windowed, label);
}

// Home's first frame made as the window host makes it: the screen built before the renderer exists,
// the pictures of its first frame decoded meanwhile and the rest held back. What was decoded by the
// time that frame is drawn against what its pictures keep; and that frame's picture calls, written to
// first_frame.txt for the raw programs ./benchmark times against the game.
void firstFrame() {
  eng::OffscreenTarget target(kWidth, kHeight);
  auto owned = std::make_unique<eng::SdlRenderer>(nullptr);
  eng::SdlRenderer* r = owned.get();
  r->textures().setDecoding(eng::SdlTextureStore::Decoding::Ahead);
  r->textures().decoder().holdBack(true);
  eng::Backends b;
  b.renderer = std::move(owned);
  eng::Engine engine(std::move(b));
  engine.install();
  engine.assetPath().addFolder(FAIRYDAY_ASSET_DIR);
  engine.log().setKeepHistory(false);
  engine.director().runWithScene([] { return createSceneByName("Scene_Home"); });
  engine.director().mainLoop(0);
  r->preferNextFrame(engine.director());
  r->attach(target.renderer());
  engine.director().mainLoop(0);
  Calls calls;
  r->recordInto(&calls);
  engine.director().drawFrame(*r);
  r->recordInto(nullptr);
  const std::size_t decoded = r->textures().decoder().decodedBytes();
  std::map<std::string, std::size_t> drawn;
  bool stored = true;  // every drawn picture keeps exactly what its file stores
  for (const auto& c : calls) {
    if (c.path.empty()) continue;
    const eng::SdlPicture* pic = r->textures().get(c.path);
    drawn[c.path] = pic ? pic->keptBytes() : 0;
    eng::PictureHeader head;
    eng::readPictureHeader(c.path, head);
    stored = stored && pic && pic->keptWidth == head.storedWidth && pic->keptHeight == head.storedHeight;
  }
  std::size_t kept = 0;
  for (const auto& [path, bytes] : drawn) kept += bytes;
  rows.push_back({"decoded before Home's first frame, as the window starts (" + std::to_string(drawn.size()) +
                      " pictures drawn)",
                  fmt("%.1f MiB", double(decoded) / kMiB),
                  fmt("its pictures trimmed %.1f MiB", double(kept) / kMiB) +
                      fmt(" (%.2f x)", double(decoded) / double(std::max<std::size_t>(1, kept))),
                  "<= 1.25 x"});
  if (!stored) rows.push_back({"first_frame.txt", "a drawn picture keeps less than its file", "", ""});
  std::FILE* f = std::fopen("first_frame.txt", "w");
  if (!f) return;
  std::fprintf(f, "%d %d\n", kWidth, kHeight);
  for (const auto& c : calls) {
    if (c.path.empty() || c.vertices.size() != 4 || c.indices.size() != 6) continue;
    std::fprintf(f, "%s %d", c.path.c_str(), c.blend == SDL_BLENDMODE_NONE ? 0 : 1);
    for (const SDL_Vertex& v : c.vertices)
      std::fprintf(f, " %.9g %.9g %d %.9g %.9g", double(v.position.x), double(v.position.y), int(v.color.a),
                   double(v.tex_coord.x), double(v.tex_coord.y));
    std::fprintf(f, "\n");
  }
  std::fclose(f);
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
    firstFrame();
    frameCosts(false, "software");
    walkAndCreation();
    destroyCost();
  }
  for (const Row& r : rows)
    std::printf("| %s | %s | %s | %s |\n", r.what.c_str(), r.figure.c_str(), r.beside.c_str(),
                r.goal.c_str());
  return 0;
}
