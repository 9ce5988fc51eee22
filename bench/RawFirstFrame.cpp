// A plain SDL program that draws Home's first-frame pictures at the places the game drew them
// (first_frame.txt, written by perf_report), as ./benchmark's yardstick for the game's start-up:
//   raw_first_frame LIST --window      opens the game's window with the game's renderer, presents, ends
//   raw_first_frame LIST --shot FILE   draws offscreen with SDL's software renderer and writes a PNG
// Its pictures are the pack's trimmed files, decoded one after the other.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/script/ShotFile.h"

namespace {

struct Call {
  std::string path;
  bool blend = true;
  SDL_Vertex v[4];
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: raw_first_frame LIST --window | --shot FILE\n");
    return 2;
  }
  const std::string mode = argv[2];
  std::ifstream in(argv[1]);
  int w = 0, h = 0;
  in >> w >> h;
  std::vector<Call> calls;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream l(line);
    Call c;
    int blend = 1;
    l >> c.path >> blend;
    c.blend = blend != 0;
    for (SDL_Vertex& v : c.v) {
      int a = 255;
      l >> v.position.x >> v.position.y >> a >> v.tex_coord.x >> v.tex_coord.y;
      v.color = {255, 255, 255, static_cast<Uint8>(a)};
    }
    if (l) calls.push_back(c);
  }
  const bool window = mode == "--window";
  if (!window) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  SDL_Window* win = nullptr;
  SDL_Surface* target = nullptr;
  SDL_Renderer* r = nullptr;
  if (window) {
    win = SDL_CreateWindow("raw", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                           SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    r = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
  } else {
    target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    r = SDL_CreateSoftwareRenderer(target);
  }
  if (!r) return 1;
  std::map<std::string, SDL_Texture*> textures;
  for (const Call& c : calls) {
    if (textures.count(c.path)) continue;
    SDL_Texture* t = nullptr;
    if (SDL_Surface* s = IMG_Load(c.path.c_str())) {
      t = SDL_CreateTextureFromSurface(r, s);
      SDL_FreeSurface(s);
    }
    textures[c.path] = t;
  }
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  static const int kIndices[6] = {0, 1, 2, 1, 3, 2};
  for (const Call& c : calls) {
    SDL_Texture* t = textures[c.path];
    if (!t) continue;
    SDL_SetTextureBlendMode(t, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(r, t, c.v, 4, kIndices, 6);
  }
  int status = 0;
  if (window) {
    SDL_RenderPresent(r);
  } else {
    std::string error;
    if (!writeShot(r, argv[3] ? argv[3] : "raw.png", error)) status = 1;
  }
  for (auto& [path, t] : textures)
    if (t) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  if (win) SDL_DestroyWindow(win);
  if (target) SDL_FreeSurface(target);
  IMG_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return status;
}
