#include <cstdio>
#include <exception>
#include <string>
#include <variant>
#include <vector>

#include "host/HeadlessHost.h"
#include "host/Launch.h"
#include "host/WindowHost.h"

int main(int argc, char** argv) {
  auto prepared = prepareLaunch(std::vector<std::string>(argv + 1, argv + argc), true);
  if (const int* status = std::get_if<int>(&prepared)) return *status;
  Launch& launch = std::get<Launch>(prepared);
  const bool headless = launch.config.options.headless;
  int status = 1;
  try {
    status = headless ? runHeadless(std::move(launch.config), std::move(launch.services))
                      : runWindow(std::move(launch.config), std::move(launch.services));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fairyday: %s\n", e.what());
  }
  return endLaunch(launch, status);
}
