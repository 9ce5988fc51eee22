#pragma once

#include <filesystem>

namespace test {

// Writes small usable and damaged asset files into `dir`:
//   pictures  good.png (16 x 16), cut.png (its first half), header_only.png (signature and IHDR),
//             huge.png (the header of a 16384 x 16384 picture), huge.jpg (a 20000 x 20000 frame header),
//             text.png (not a picture at all)
//   fonts     good.ttf (a system font), cut.ttf (its first 3000 bytes), empty.ttf
//   sounds    good.wav (a tenth of a second of a tone), good.mp3 (from the pack), cut.mp3 (its first
//             300 bytes), noise.mp3 (2000 pseudo-random bytes), empty.mp3
//   particles nan.plist (maxParticles "nan")
void writeDamagedFiles(const std::filesystem::path& dir);

}  // namespace test
