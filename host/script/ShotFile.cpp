/*
 * Reads the renderer's frame back, encodes it as a PNG in memory and puts it on disk. writeShot
 * drives it all: encode fetches the pixels and encodePng packs them through chunk and put32,
 * before any folder is made. It then walks down the path one folder descriptor at a time, so each
 * step is relative to a folder already opened. Last, writeAll fills a temporary file that is
 * renamed to the final name.
 */
#include "host/script/ShotFile.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A folder descriptor that closes itself.
class Folder {
 public:
  // Takes over the descriptor, which may be negative when the open failed; copying is deleted so
  // that it is closed once.
  explicit Folder(int fd) : fd_(fd) {}
  ~Folder() {
    if (fd_ >= 0) ::close(fd_);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  int fd() const { return fd_; }
  // The new descriptor must be opened before this call, since it is opened relative to the one
  // closed here.
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

// "a//./b.png" gives "a" and "b.png". A leading slash disappears too, so the walk starts at the
// working folder whatever the path.
std::vector<std::string> parts(const std::string& path) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    std::string part = path.substr(start, slash - start);
    if (!part.empty() && part != ".") out.push_back(part);
    start = slash + 1;
  }
  return out;
}

// Highest byte first, as PNG wants its numbers: 640 becomes 0, 0, 2, 128.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The type must have four characters. The checksum covers type and data but not the length, so the
// start is noted after the length is written.
void chunk(std::vector<std::uint8_t>& out, const char* type, const std::uint8_t* data, std::size_t size) {
  put32(out, static_cast<std::uint32_t>(size));
  std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
  put32(out, static_cast<std::uint32_t>(crc));
}

// An opaque frame as an 8-bit RGB PNG. Each row is stored as its difference from the pixel to its
// left and compressed at zlib's fastest level: a shot is written in a fraction of the time the
// default level takes, and decodes to the same pixels.
bool encodePng(const SDL_Surface& s, std::vector<std::uint8_t>& png, std::string& error) {
  // Each row has one filter byte before its pixels: 640 pixels take 1921 bytes.
  const std::size_t w = std::size_t(s.w), h = std::size_t(s.h), rowBytes = 1 + 3 * w;
  std::vector<std::uint8_t> raw(h * rowBytes);
  for (std::size_t row = 0; row < h; ++row) {
    // Rows are found by pitch, because a surface may pad them beyond four bytes a pixel.
    const auto* px = static_cast<const std::uint8_t*>(s.pixels) + row * std::size_t(s.pitch);
    std::uint8_t* dst = raw.data() + row * rowBytes;
    *dst++ = 1;  // the "sub" filter
    // Starts at zero for each row, so the first pixel is stored as it is. Reds of 10, 12 and 11
    // become 10, 2 and 255, as differences wrap at 256.
    std::uint8_t left[3] = {0, 0, 0};
    for (std::size_t col = 0; col < w; ++col) {
      for (int c = 0; c < 3; ++c) {
        std::uint8_t v = px[col * 4 + std::size_t(c)];
        *dst++ = static_cast<std::uint8_t>(v - left[c]);
        left[c] = v;
      }
    }
  }
  // The worst-case size goes in, and compress2 replaces it with the real one. The buffer keeps its
  // full length, so the chunk below must use packedSize.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED) !=
      Z_OK) {
    error = "cannot compress the picture";
    return false;
  }
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  png.assign(kSignature, kSignature + 8);
  std::vector<std::uint8_t> header;
  put32(header, static_cast<std::uint32_t>(w));
  put32(header, static_cast<std::uint32_t>(h));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no interlace
  chunk(png, "IHDR", header.data(), header.size());
  chunk(png, "IDAT", packed.data(), packedSize);
  chunk(png, "IEND", nullptr, 0);
  return true;
}

// The frame as PNG bytes.
bool encode(SDL_Renderer* renderer, std::vector<std::uint8_t>& png, std::string& error) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) {
    error = SDL_GetError();
    return false;
  }
  // The surface is freed on every way out of the function, including a failed read.
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> s(
      SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  if (!s) {
    error = SDL_GetError();
    return false;
  }
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
    error = SDL_GetError();
    return false;
  }
  // The frame is opaque: pixels read back may carry the surface's stray alpha, which is left out.
  return encodePng(*s, png, error);
}

// A write may take only part of the bytes, so the loop goes on from where it stopped, and a write
// interrupted by a signal is tried again. On failure errno holds the reason, which the caller
// reads.
bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of nothing sets no error of its own, so one is given here for the message.
      if (n == 0) errno = EIO;
      return false;
    }
    done += std::size_t(n);
  }
  return true;
}

}  // namespace

bool writeShot(SDL_Renderer* renderer, const std::string& path, std::string& error) {
  std::vector<std::string> names = parts(path);
  if (names.empty()) {
    error = "no file name";
    return false;
  }
  std::vector<std::uint8_t> png;
  if (!encode(renderer, png, error)) return false;

  Folder folder(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.fd() < 0) {
    error = std::strerror(errno);
    return false;
  }
  for (std::size_t i = 0; i + 1 < names.size(); ++i) {
    // A name already there is fine at this point; the open below fails if it is not a folder.
    if (::mkdirat(folder.fd(), names[i].c_str(), 0777) != 0 && errno != EEXIST) {
      error = "cannot make the folder " + names[i] + ": " + std::strerror(errno);
      return false;
    }
    int next = ::openat(folder.fd(), names[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) {
      error = names[i] + (errno == ELOOP ? " is a symlink" : std::string(": ") + std::strerror(errno));
      return false;
    }
    folder.reset(next);
  }
  const std::string& name = names.back();
  std::string part;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    // For "a.png" in process 123 the first name tried is ".a.png.123-0.part".
    part = "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".part";
    // O_EXCL makes the open fail when the name exists, so another file is not overwritten. Only
    // that failure leads to the next name; a different one ends the loop.
    fd = ::openat(folder.fd(), part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  bool written = writeAll(fd, png);
  // Saved at once, since close may change errno.
  int writeErrno = errno;
  bool closed = ::close(fd) == 0;
  if (written && !closed) writeErrno = errno;
  // close can report a write error that came late, so its result counts before the rename. Both
  // names are in the same folder, which lets the rename replace an older picture in one step.
  if (!written || !closed || ::renameat(folder.fd(), part.c_str(), folder.fd(), name.c_str()) != 0) {
    // With writing and closing both fine, the failure was the rename's, and errno is read before
    // unlinkat can change it.
    if (written && closed) writeErrno = errno;
    ::unlinkat(folder.fd(), part.c_str(), 0);
    error = std::strerror(writeErrno);
    return false;
  }
  return true;
}
