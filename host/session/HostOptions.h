#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the command line asked for.
struct HostOptions {
  enum class Ads { Sim, Log };

  bool headless = false;
  bool help = false;
  std::string scriptPath;  // "" when there is no script
  std::string tracePath;   // "" when there is no trace, "-" for standard output
  std::string storePath;   // "" for the default store
  std::string startScene;  // "" to start as the game does, on Scene_Home
  int windowWidth = 540;
  int windowHeight = 925;
  std::optional<std::uint32_t> seed;
  std::optional<double> until;
  std::optional<Ads> ads;
  bool demo = false;           // the game plays itself through every level
  long long monkeyEvents = 0;  // 0: no monkey; else that many made-up events of a child

  // Stand-in cards in a window, records only when headless, unless asked otherwise.
  Ads adsMode() const { return ads ? *ads : headless ? Ads::Log : Ads::Sim; }
};
