// Any bytes as a particle file: read without crashing, and a file that is read gives values in range.
#include <cmath>
#include <cstdlib>

#include "FuzzFiles.h"
#include "engine/assets/ParticleConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto path = test::writeFuzzFile("p.plist", data, size);
  eng::ParticleConfig config;
  std::string error;
  if (eng::readParticleFile(path.string(), config, &error)) {
    if (!std::isfinite(config.emissionRate) || !std::isfinite(config.life) || config.maxParticles < 0)
      std::abort();
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
