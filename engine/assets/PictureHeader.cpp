/*
 * Reads a picture's size, and a PNG's place in a larger whole, from the file's bytes without
 * decoding pixels. headerOf() picks the format: isPng() leaves the stream at the first chunk,
 * where pngHeader() goes on, and otherwise jpegSize() starts again from byte 0. Reasons travel as
 * text with "" for success, so the checks chain by testing why.empty(). checkPicture() walks a
 * PNG's chunks a second time on the same stream; a JPEG gets only the header and size checks.
 */
#include "engine/assets/PictureHeader.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace eng {

namespace {

const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// PNG stores integers most significant byte first: 00 00 01 00 gives 256. Each byte is widened
// before its shift, as a plain int would overflow for a first byte of 0x80 or more.
std::uint32_t be32(const unsigned char* b) {
  return (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8) |
         std::uint32_t(b[3]);
}

// Sizes beyond 2^31 are invalid PNG; they read as 0 and are refused.
int side(std::uint32_t v) { return v > 0x7fffffffu ? 0 : static_cast<int>(v); }

// On success the stream stands just past the signature, which pngHeader() relies on. A file
// shorter than 8 bytes leaves the stream in a failed state.
bool isPng(std::ifstream& in) {
  std::array<unsigned char, 8> b{};
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(b.data()), b.size())) return false;
  for (int i = 0; i < 8; ++i)
    if (b[i] != kPngSignature[i]) return false;
  return true;
}

// The header and, up to the first IDAT, the chunks that record a trimmed picture's place. A file that
// ends early is read as far as it goes: the decoder reports what is missing.
std::string pngHeader(std::ifstream& in, PictureHeader& out) {
  // Bytes 0-3 hold the chunk's length, 4-7 its type, 8-11 the width and 12-15 the height.
  std::array<unsigned char, 16> ihdr{};
  if (!in.read(reinterpret_cast<char*>(ihdr.data()), ihdr.size())) return "not a PNG or JPEG picture";
  if (ihdr[4] != 'I' || ihdr[5] != 'H' || ihdr[6] != 'D' || ihdr[7] != 'R')
    return "not a PNG or JPEG picture";
  out.storedWidth = side(be32(&ihdr[8]));
  out.storedHeight = side(be32(&ihdr[12]));
  if (out.storedWidth <= 0 || out.storedHeight <= 0) return "not a PNG or JPEG picture";
  out.width = out.storedWidth;
  out.height = out.storedHeight;
  out.storedX = out.storedY = 0;
  // Signature 8, length and type 8, IHDR data 13, checksum 4: the second chunk starts at byte 33.
  in.seekg(8 + 8 + 13 + 4);
  bool page = false, offset = false;
  int pageW = 0, pageH = 0, x = 0, y = 0;
  for (;;) {
    std::array<unsigned char, 17> c{};  // length, type and up to nine bytes of data
    if (!in.read(reinterpret_cast<char*>(c.data()), 8)) break;
    std::uint32_t length = be32(&c[0]);
    std::string type(reinterpret_cast<const char*>(&c[4]), 4);
    if (type == "IDAT" || type == "IEND") break;
    if ((type == "vpAg" || type == "oFFs") && length == 9) {
      // The data lands behind the 8 bytes already read, so its two numbers start at c[8] and c[12]
      // and the unit byte is c[16].
      if (!in.read(reinterpret_cast<char*>(&c[8]), 9)) break;
      if (c[16] != 0) return "cannot decode: its place in the whole picture is not given in pixels";
      if (type == "vpAg") {
        page = true;
        pageW = side(be32(&c[8]));
        pageH = side(be32(&c[12]));
      } else {
        offset = true;
        // Offsets are signed, unlike sizes: FF FF FF FF reads as -1 and is refused below.
        x = static_cast<std::int32_t>(be32(&c[8]));
        y = static_cast<std::int32_t>(be32(&c[12]));
      }
      in.seekg(4, std::ios::cur);
    } else {
      // Skips data and checksum. Widening before the addition keeps a length near 2^32 from
      // wrapping round.
      in.seekg(std::streamoff(length) + 4, std::ios::cur);
    }
    if (!in) break;
  }
  // An offset alone (some editors write one) places nothing: only a whole size makes a trimmed picture.
  if (!page) return {};
  if (!offset) x = y = 0;
  if (pageW > kMaxPictureSide || pageH > kMaxPictureSide) {
    out.width = pageW;
    out.height = pageH;
    return {};  // refused by its size, below
  }
  // Subtracting from the page size avoids the overflow that x + storedWidth could cause. With a
  // page 100 wide and 40 stored, x may be 0 to 60.
  if (x < 0 || y < 0 || pageW <= 0 || pageH <= 0 || x > pageW - out.storedWidth ||
      y > pageH - out.storedHeight)
    return "cannot decode: its " + std::to_string(out.storedWidth) + " x " +
           std::to_string(out.storedHeight) + " pixels at (" + std::to_string(x) + ", " + std::to_string(y) +
           ") lie outside its whole size " + std::to_string(pageW) + " x " + std::to_string(pageH);
  out.width = pageW;
  out.height = pageH;
  out.storedX = x;
  out.storedY = y;
  return {};
}

bool jpegSize(std::ifstream& in, int& w, int& h) {
  in.seekg(0);
  int a = in.get(), b = in.get();
  if (a != 0xFF || b != 0xD8) return false;
  // Walk the markers up to a start-of-frame, which carries the size.
  for (;;) {
    int m = in.get();
    while (m == 0xFF) m = in.get();
    if (m < 0) return false;
    // These markers stand alone: no length follows them, so the next byte is already part of
    // another marker.
    if (m == 0xD8 || (m >= 0xD0 && m <= 0xD7) || m == 0x01) continue;
    int hi = in.get(), lo = in.get();
    if (hi < 0 || lo < 0) return false;
    // The length counts its own two bytes, so less than 2 is invalid and the skip below is len -
    // 2: 00 10 means 16, with 14 left to pass.
    int len = (hi << 8) | lo;
    if (len < 2) return false;
    // C4, C8 and CC lie in the start-of-frame range but do not carry a frame's size.
    bool sof = (m >= 0xC0 && m <= 0xCF) && m != 0xC4 && m != 0xC8 && m != 0xCC;
    if (sof) {
      unsigned char f[5];
      if (!in.read(reinterpret_cast<char*>(f), 5)) return false;
      // f[0] is the sample precision; the height comes before the width.
      h = (f[1] << 8) | f[2];
      w = (f[3] << 8) | f[4];
      return w > 0 && h > 0;
    }
    in.seekg(len - 2, std::ios::cur);
    if (!in) return false;
  }
}

std::string headerOf(std::ifstream& in, PictureHeader& out) {
  if (isPng(in)) return pngHeader(in, out);
  // A short file has set the fail bit in isPng(), and seeks and reads would keep failing until it
  // is cleared.
  in.clear();
  int w = 0, h = 0;
  if (!jpegSize(in, w, h)) return "not a PNG or JPEG picture";
  // A JPEG is its own whole picture, so trimmed() is false for it.
  out = {w, h, 0, 0, w, h};
  return {};
}

}  // namespace

std::string readPictureHeader(const std::string& path, PictureHeader& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "not a PNG or JPEG picture";
  return headerOf(in, out);
}

bool readImageSize(const std::string& path, int& width, int& height) {
  PictureHeader head;
  // On failure the caller's width and height are left as they were.
  if (!readPictureHeader(path, head).empty()) return false;
  width = head.width;
  height = head.height;
  return true;
}

std::string checkPictureSize(const PictureHeader& head) {
  for (auto [w, h] : {std::pair{head.width, head.height}, std::pair{head.storedWidth, head.storedHeight}})
    if (w > kMaxPictureSide || h > kMaxPictureSide)
      return std::to_string(w) + " x " + std::to_string(h) + " pixels, more than " +
             std::to_string(kMaxPictureSide) + " on a side";
  return {};
}

std::string checkImageHeader(const std::string& path) {
  PictureHeader head;
  if (std::string why = readPictureHeader(path, head); !why.empty()) return why;
  return checkPictureSize(head);
}

std::string checkPicture(const std::string& path) {
  // Opened at the end so that tellg() gives the file's size; the format tests seek back to the
  // start themselves.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return "not a PNG or JPEG picture";
  const std::streamoff size = in.tellg();
  PictureHeader head;
  std::string why = headerOf(in, head);
  if (why.empty()) why = checkPictureSize(head);
  // pngHeader() may have stopped at the end of the file, so the stream is cleared before it is
  // read again.
  in.clear();
  if (!why.empty() || !isPng(in)) return why;
  std::streamoff at = 8;
  bool data = false;
  for (;;) {
    unsigned char c[8];
    in.seekg(at);
    // Even an empty chunk takes 12 bytes: length, type and checksum, 4 each.
    if (at + 12 > size || !in.read(reinterpret_cast<char*>(c), 8))
      return "cannot decode: the file ends before its last chunk";
    std::streamoff length = be32(c);
    // The test above keeps the right side from going negative. In a 100-byte file a chunk at 33
    // may hold up to 55 bytes.
    if (length > size - at - 12) return "cannot decode: the file ends inside a chunk";
    std::string type(reinterpret_cast<const char*>(c + 4), 4);
    if (type == "IDAT") data = true;
    if (type == "IEND") return data ? std::string() : "cannot decode: the file holds no pixels";
    at += 12 + length;
  }
}

}  // namespace eng
