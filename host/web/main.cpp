// The browser build's program: the page's query arrives as the command line (see tools/web/shell.html).

#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <string>
#include <variant>
#include <vector>

#include "host/Launch.h"
#include "host/web/BrowserHost.h"

namespace {

// The canvas starts at the design size; the page's style stretches it over the page.
constexpr const char* kDesignWindow = "--window=640x1096";
// Web only: every frame is 1/60 s of game time, whatever the browser's clock says.
constexpr const char* kFixedStepFlag = "--fixed-step";

// The game did not start: the page says so (a damaged progress has already been said in its own words).
// clang-format off
EM_JS(void, fairyday_note_refused, (int status), { if (Module.fairydayOnRefused) Module.fairydayOnRefused(status); });
// clang-format on

int refuse(int status) {
  fairyday_note_refused(status);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args{kDesignWindow};
  bool fixedStep = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == kFixedStepFlag)
      fixedStep = true;
    else
      args.emplace_back(argv[i]);
  }
  auto prepared = prepareLaunch(args, false);
  if (const int* status = std::get_if<int>(&prepared)) return refuse(*status);
  auto launch = std::make_unique<Launch>(std::move(std::get<Launch>(prepared)));
  if (launch->config.options.headless) return refuse(refuseLaunch("--headless is not for the browser"));
  try {
    runInBrowser(std::move(launch), fixedStep);
  } catch (const std::exception& e) {
    return refuse(refuseLaunch(e.what()));
  }
  return 0;
}
