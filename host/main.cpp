/*
 * Runs the program from its arguments as a monkey run, headless or in a window, and turns the
 * outcome into the exit status. The status starts at 1, so an exception caught here is printed and
 * ends as a failure, still passing through endLaunch.
 */
#include <cstdio>
#include <exception>
#include <string>
#include <variant>
#include <vector>

#include "host/HeadlessHost.h"
#include "host/Launch.h"
#include "host/WindowHost.h"
#include "host/demo/DemoPilot.h"
#include "host/monkey/MonkeyRun.h"

int main(int argc, char** argv) {
  auto prepared = prepareLaunch(std::vector<std::string>(argv + 1, argv + argc), true);
  // An int in place of a Launch is already the exit status, and there is nothing to end.
  if (const int* status = std::get_if<int>(&prepared)) return *status;
  Launch& launch = std::get<Launch>(prepared);
  const HostOptions& options = launch.config.options;
  int status = 1;
  // Comes before the demo, which is ignored when both are asked for.
  if (options.monkeyEvents > 0) {
    try {
      status = runMonkey(options, launch.config.assetFolders, launch.services);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "fairyday: %s\n", e.what());
    }
    return endLaunch(launch, status);
  }
  std::shared_ptr<DemoPilot> demo;
  // Shared, because the config is moved into the run and the summary is read from the pilot
  // afterwards.
  if (options.demo) launch.config.autopilot = demo = std::make_shared<DemoPilot>();
  const bool headless = options.headless;
  try {
    status = headless ? runHeadless(std::move(launch.config), std::move(launch.services), true)
                      : runWindow(std::move(launch.config), std::move(launch.services), true);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fairyday: %s\n", e.what());
  }
  if (demo) {
    std::fputs((demo->summary() + "\n").c_str(), stdout);
    // A failed demo turns a 0 into 1; another status is kept.
    if (status == 0 && !demo->succeeded()) status = 1;
  }
  return endLaunch(launch, status);
}
