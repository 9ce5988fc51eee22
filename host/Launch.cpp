#include "host/Launch.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <random>

#include "host/CommandLine.h"
#include "host/script/ScriptError.h"
#include "host/script/ScriptParser.h"
#include "host/session/AssetFolders.h"
#include "host/session/ProgressStore.h"
#include "shell/SceneRegistry.h"
#include "store/isStoreFile.h"

namespace {

// Bad input stops the program before anything runs.
constexpr int kBadInput = 2;

// A window needs a desktop session, or a video driver chosen on purpose.
bool hasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}

std::string knownScenes() {
  std::string out;
  for (const auto& n : sceneNames()) out += (out.empty() ? "" : ", ") + n;
  return out;
}

}  // namespace

int refuseLaunch(const std::string& message) {
  std::fprintf(stderr, "fairyday: %s\n", message.c_str());
  return kBadInput;
}

std::variant<Launch, int> prepareLaunch(const std::vector<std::string>& args, bool needsDisplay) {
  HostOptions options;
  std::string error = parseCommandLine(args, options);
  if (!error.empty()) return refuseLaunch(error);
  if (options.help) {
    std::fputs(usageText().c_str(), stdout);
    return 0;
  }

  Launch launch;
  GameSession::Config& config = launch.config;
  if (!options.scriptPath.empty()) {
    try {
      config.script = loadScript(options.scriptPath);
    } catch (const ScriptError& e) {
      return refuseLaunch(e.what());
    }
  }
  if (!options.startScene.empty()) {
    bool known = false;
    for (const auto& n : sceneNames()) known = known || n == options.startScene;
    if (!known)
      return refuseLaunch("unknown scene '" + options.startScene +
                          "' for --start; known scenes: " + knownScenes());
  }
  // Checked after the script and the scene, so that a mistake in them is named first.
  if (needsDisplay && !options.headless && !hasDisplay())
    return refuseLaunch("no display: run under a desktop session, or use --headless");
  if (!options.seed && !options.headless) options.seed = std::random_device{}();
  // The demo plays from a fresh store and records its ads, unless told otherwise.
  if (options.demo && !options.ads) options.ads = HostOptions::Ads::Log;

  // The hosts handle stop signals themselves, between frames; SDL would turn them into a quit event
  // that a headless run never reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");

  // A trace opened over the store, or over a file SQLite keeps beside it, would empty or damage it.
  std::optional<std::filesystem::path> storeFile;
  try {
    storeFile = progressStoreFile(options);
  } catch (const std::exception&) {
    // No default folder: said (and traced) when the store is opened below.
  }
  if (storeFile && !options.tracePath.empty() && options.tracePath != "-" &&
      fairyday::isStoreFile(options.tracePath, *storeFile))
    return refuseLaunch("cannot write the trace to " + options.tracePath + ": it is the progress store " +
                        (options.storePath.empty() ? storeFile->string() : options.storePath) +
                        " or a file beside it");
  try {
    if (!options.tracePath.empty()) launch.trace = std::make_unique<TraceWriter>(options.tracePath);
  } catch (const std::exception& e) {
    return refuseLaunch(e.what());
  }
  try {
    launch.services.store = openProgressStore(options);
  } catch (const std::exception& e) {
    // A store that cannot be read is never started over: the game stops and says why.
    if (launch.trace) {
      launch.trace->write({0, "error", {{"message", std::string(e.what())}}});
      launch.trace->write({0, "exit", {{"status", double(kBadInput)}}});
    }
    return refuseLaunch(e.what());
  }
  if (launch.trace) launch.services.listener = [w = launch.trace.get()](const eng::Event& e) { w->write(e); };

  config.options = options;
  config.assetFolders = assetFolders();
  config.endWithScript = options.headless && !options.scriptPath.empty();
  // Headless and --ads log runs only record addresses; a window with stand-in ads asks a grown-up first.
  config.gateLinks = !options.headless && options.adsMode() == HostOptions::Ads::Sim;
  return launch;
}

int endLaunch(Launch& launch, int status) {
  // A trace that lost lines is a failed run, whatever the game did.
  if (launch.trace && !launch.trace->close()) {
    std::fprintf(stderr, "fairyday: %s\n", launch.trace->error().c_str());
    if (status == 0) status = 1;
  }
  return status;
}
