/*
 * Produces a folder of small good and broken assets for tests of the loaders. Cut files are
 * shortened copies of good ones, while oversized pictures are bare headers built by hand, so they
 * claim huge dimensions in a few bytes. The byte helpers come in two orders because PNG stores
 * numbers with the high byte first and WAV with the low byte first.
 */
#include "tests/support/DamagedFiles.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace test {

namespace {

const char* const kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A file that cannot be opened gives an empty vector, not an error.
std::vector<char> readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// count must not exceed the vector's size. The temporary stream closes at the end of the
// statement, so the file is complete on return.
void writeBytes(const fs::path& p, const std::vector<char>& bytes, std::size_t count) {
  std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(count));
}

// High byte first: 16384 is 0x4000 and becomes 00 00 40 00.
void put32(std::vector<char>& out, std::uint32_t v) {
  for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

void put16le(std::ofstream& out, std::uint16_t v) {
  char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(b, 2);
}

// Low byte first: 22050 is 0x5622 and becomes 22 56 00 00.
void put32le(std::ofstream& out, std::uint32_t v) {
  for (int shift : {0, 8, 16, 24}) out.put(static_cast<char>((v >> shift) & 0xff));
}

// Gives 33 bytes: the 8-byte signature, then a chunk of length, type, 13 data bytes and checksum.
// After the size come 8 bits per channel and colour type 6, which is RGBA.
std::vector<char> pngHeader(std::uint32_t w, std::uint32_t h) {
  std::vector<char> b = {char(0x89), 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  put32(b, 13);
  for (char c : {'I', 'H', 'D', 'R'}) b.push_back(c);
  put32(b, w);
  put32(b, h);
  for (char c : {'\x08', '\x06', '\0', '\0', '\0'}) b.push_back(c);
  put32(b, 0);  // the chunk's checksum, never reached
  return b;
}

void writeWav(const fs::path& p) {
  constexpr std::uint32_t kRate = 22050, kSamples = kRate / 10;
  std::ofstream out(p, std::ios::binary);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte start: 36 header bytes plus 2205 samples of 2 bytes
  // make 4446.
  put32le(out, 36 + kSamples * 2);
  out.write("WAVEfmt ", 8);
  put32le(out, 16);
  put16le(out, 1);  // PCM
  put16le(out, 1);  // mono
  put32le(out, kRate);
  // Bytes per second, then bytes per sample frame, then bits per sample; all three must agree with
  // 16-bit mono.
  put32le(out, kRate * 2);
  put16le(out, 2);
  put16le(out, 16);
  out.write("data", 4);
  put32le(out, kSamples * 2);
  // A step of 0.1 radians per sample at 22050 Hz gives a tone of about 351 Hz.
  for (std::uint32_t i = 0; i < kSamples; ++i)
    put16le(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.1))));
}

}  // namespace

void writeDamagedFiles(const fs::path& dir) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  // The pitch is in bytes, so it is divided by 4 to step through 32-bit pixels.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      static_cast<std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x] =
          std::uint32_t(x * 977 + y * 31337) | 0xff000000u;
  IMG_SavePNG(s, (dir / "good.png").string().c_str());
  SDL_FreeSurface(s);
  std::vector<char> png = readAll(dir / "good.png");
  writeBytes(dir / "cut.png", png, png.size() / 2);
  std::vector<char> header = pngHeader(16, 16);
  writeBytes(dir / "header_only.png", header, header.size());
  std::vector<char> huge = pngHeader(16384, 16384);
  writeBytes(dir / "huge.png", huge, huge.size());
  // Start of image, then a baseline frame header of 20000 x 20000 with three components.
  std::vector<char> jpg = {char(0xFF), char(0xD8), char(0xFF), char(0xC0), 0, 17,   8,
                           char(0x4E), char(0x20), char(0x4E), char(0x20), 3, 1,    0x22,
                           0,          2,          0x11,       1,          3, 0x11, 1};
  // 0x4E20 is 20000. The segment length of 17 counts itself: 2 + 1 + 2 + 2 + 1, plus 3 bytes for
  // each component.
  writeBytes(dir / "huge.jpg", jpg, jpg.size());
  std::ofstream(dir / "text.png") << "not a picture\n";

  std::vector<char> font = readAll(kSystemFont);
  writeBytes(dir / "good.ttf", font, font.size());
  writeBytes(dir / "cut.ttf", font, 3000);
  std::ofstream(dir / "empty.ttf").close();

  writeWav(dir / "good.wav");
#ifdef FAIRYDAY_PACK
  std::vector<char> mp3 = readAll(fs::path(FAIRYDAY_PACK) / "m_click.mp3");
  writeBytes(dir / "good.mp3", mp3, mp3.size());
  // The minimum keeps the count within a clip shorter than 300 bytes.
  writeBytes(dir / "cut.mp3", mp3, std::min<std::size_t>(300, mp3.size()));
#endif
  // The fixed seed makes the noise the same on each run.
  std::mt19937 rng(7);
  std::vector<char> noise(2000);
  for (char& c : noise) c = static_cast<char>(rng() & 0xff);
  writeBytes(dir / "noise.mp3", noise, noise.size());
  std::ofstream(dir / "empty.mp3").close();

  std::ofstream(dir / "nan.plist") << "<plist><dict><key>maxParticles</key><real>nan</real></dict></plist>";
}

}  // namespace test
