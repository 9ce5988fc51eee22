/*
 * Saves the renderer's current picture as a PNG file. The picture is encoded in memory first, so a
 * failure there leaves the disk untouched. The folders are then opened one by one, each relative
 * to the one before, and made where missing. The bytes go to a temporary file beside the target,
 * which is renamed into place only once complete, so a reader finds the old picture or the whole
 * new one. Every failure returns false with its reason in `error`.
 */
#include "host/ShotFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A folder descriptor that closes itself.
class Folder {
 public:
  explicit Folder(int fd) : fd_(fd) {}
  ~Folder() {
    if (fd_ >= 0) ::close(fd_);
  }
  // Each object owns its descriptor; a copy would close the same one twice.
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  int fd() const { return fd_; }
  // Open the next folder before calling this, since openat still needs the old descriptor.
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

std::vector<std::string> parts(const std::string& path) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    std::string part = path.substr(start, slash - start);
    // Empty and "." parts are dropped: "shots//./a.png" gives "shots" and "a.png".
    if (!part.empty() && part != ".") out.push_back(part);
    start = slash + 1;
  }
  return out;
}

// The frame as PNG bytes. The buffer is sized beyond what a PNG of these pixels can take.
bool encode(SDL_Renderer* renderer, std::vector<std::uint8_t>& png, std::string& error) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) {
    error = SDL_GetError();
    return false;
  }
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
  // The frame is opaque; pixels read back may carry the surface's stray alpha.
  for (int row = 0; row < h; ++row) {
    // Rows are found by pitch because a surface may pad them. In RGBA32 the alpha is the fourth
    // byte on any byte order.
    auto* px = static_cast<std::uint8_t*>(s->pixels) + row * s->pitch;
    for (int col = 0; col < w; ++col) px[col * 4 + 3] = 255;
  }
  // Four bytes per pixel plus PNG's filter byte per row: 640 x 1096 gives 2806856, and with the
  // quarter and the constant 3574106. The memory stream cannot grow, so the room must be there
  // beforehand.
  std::size_t raw = std::size_t(h) * (std::size_t(w) * 4 + 1);
  png.resize(raw + raw / 4 + 65536);
  SDL_RWops* out = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
  if (!out) {
    error = SDL_GetError();
    return false;
  }
  bool ok = IMG_SavePNG_RW(s.get(), out, 0) == 0;
  // The write position is the PNG's length. It must be read before the close; the 0 passed above
  // keeps the stream open for that.
  Sint64 size = SDL_RWtell(out);
  SDL_RWclose(out);
  if (!ok || size <= 0) {
    error = IMG_GetError();
    return false;
  }
  png.resize(std::size_t(size));
  return true;
}

bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // A signal interrupted the call before anything was written, so it is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of 0 bytes sets no errno, and the caller builds its message from errno.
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
    // A folder that already exists is fine; the open below fails if the name is something else.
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
    part = "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".part";
    // O_EXCL refuses a name already in use, such as a leftover from another run, and the next
    // attempt number is tried. Any other error ends the loop.
    fd = ::openat(folder.fd(), part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  bool written = writeAll(fd, png);
  // Saved at once, because close and unlinkat can change errno. The reason reported belongs to the
  // first step that failed: write, close or rename.
  int writeErrno = errno;
  bool closed = ::close(fd) == 0;
  if (written && !closed) writeErrno = errno;
  if (!written || !closed || ::renameat(folder.fd(), part.c_str(), folder.fd(), name.c_str()) != 0) {
    if (written && closed) writeErrno = errno;
    ::unlinkat(folder.fd(), part.c_str(), 0);
    error = std::strerror(writeErrno);
    return false;
  }
  return true;
}
