#pragma once

// Shared set-up of the Home, daily bonus and age screen tests: a headless engine with pictures of known
// sizes, and helpers to reach the running screen and watch scene changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "defs/MusicState.h"
#include "engine/core/EventLog.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestEngine.h"

namespace test {

constexpr double kFrame = 1.0 / 60;
constexpr double kTolerance = 2 * kFrame + 1e-6;

// Every picture the three screens use, with a finger-sized box (or canvas-sized where children sit at
// canvas positions), so hit tests never depend on the art.
inline void addScreenPictures(test::TestEngine& t) {
  const struct {
    const char* file;
    int w, h;
  } pictures[] = {
      {"sh_bg.jpg", 640, 1096},         {"sh_girl.png", 640, 1096},         {"sh_eyes_open.png", 640, 1096},
      {"sh_eyes_close.png", 640, 1096}, {"sh_hairs.png", 640, 1096},        {"sh_lips.png", 640, 1096},
      {"sh_arms.png", 640, 1096},       {"sh_dress.png", 640, 1096},        {"sh_name_1.png", 360, 110},
      {"sh_name_2.png", 360, 110},      {"sh_name_3.png", 360, 110},        {"sh_btn_play.png", 150, 150},
      {"sh_btn_play_p.png", 150, 150},  {"sh_more_games.png", 100, 100},    {"sh_more_games_p.png", 100, 100},
      {"sh_btn_rate.png", 100, 100},    {"sh_btn_rate_p.png", 100, 100},    {"sh_btn_sound.png", 90, 90},
      {"sh_btn_mute.png", 90, 90},      {"e_overlay_black.png", 640, 1096}, {"e_overlay.png", 640, 1096},
      {"e_btn_yes.png", 100, 70},       {"e_btn_yes_p.png", 100, 70},       {"e_btn_no.png", 100, 70},
      {"e_btn_no_p.png", 100, 70},      {"sh_moreGames1.png", 110, 110},    {"sh_moreGames2.png", 110, 110},
      {"sh_moreGames3.png", 110, 110},  {"sh_moreGames4.png", 110, 110},    {"sa_bg.jpg", 640, 1096},
      {"sdb_name.png", 640, 1096},      {"sdb_spin.png", 640, 1096},        {"sdb_circle.png", 640, 1096},
      {"sdb_tick.png", 60, 60},         {"c_coin_menu.png", 200, 70},       {"c_coin.png", 60, 60},
      {"c_btn_collect.png", 180, 90},   {"c_btn_collect_p.png", 180, 90},   {"sa_bar_menu.png", 640, 1096},
      {"sa_chr.png", 640, 1096},        {"sa_eyes_open.png", 640, 1096},    {"sa_eyes_close.png", 640, 1096},
      {"sa_hairs.png", 640, 1096},      {"sa_lips.png", 640, 1096},         {"sa_arrow.png", 110, 90},
  };
  for (const auto& p : pictures) t.addPicture(p.file, p.w, p.h);
  for (int n = 1; n <= 10; ++n) t.addPicture("sa_" + std::to_string(n) + ".png", 100, 100);
}

// The screen layer of the running scene.
template <class T>
T* runningScreen(test::TestEngine& t) {
  eng::Scene* s = t.director().runningScene();
  if (!s || s->children().empty()) return nullptr;
  return dynamic_cast<T*>(s->children().front().get());
}

// Runs a fresh scene as the first one and lets one frame pass.
template <class T>
T* start(test::TestEngine& t) {
  setMusicState(1);
  addScreenPictures(t);
  t.director().runWithScene(T::createScene());
  t.frame();
  return runningScreen<T>(t);
}

// The "replace" scene events so far.
inline std::vector<eng::Event> replacements(const test::TestEngine& t) {
  std::vector<eng::Event> out;
  for (const auto& e : t.events("scene"))
    if (e.str("op") == "replace") out.push_back(e);
  return out;
}

// Runs frames until the next replace shows, at most `limit` seconds; then until its transition is over.
// Gives the new scene's name and the transition's length, or nothing when no replace came.
struct Change {
  std::string scene;
  double at = 0;
  double length = 0;
};
inline std::optional<Change> nextReplace(test::TestEngine& t, double limit = 3.0) {
  const std::size_t before = replacements(t).size();
  const double end = t.now() + limit;
  while (replacements(t).size() == before && t.now() < end) t.frame();
  auto all = replacements(t);
  if (all.size() == before) return std::nullopt;
  Change c{all[before].str("scene"), all[before].t, 0};
  while (t.director().inTransition()) t.frame();
  c.length = t.now() - c.at;
  return c;
}

inline std::size_t actionsInTree(const eng::Node* n) {
  std::size_t count = n->numberOfRunningActions();
  for (const auto& c : n->children()) count += actionsInTree(c.get());
  return count;
}

inline std::size_t count(const std::vector<std::string>& v, const std::string& s) {
  return static_cast<std::size_t>(std::count(v.begin(), v.end(), s));
}

}  // namespace test
