#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;

namespace eng {

// How pictures are kept; both on by default (off only to compare against).
struct PictureOptions {
  // Keep only the visible rectangle and a one-pixel clear border. Off, a picture the pack trimmed is
  // put back into its whole clear rectangle, as it was drawn.
  bool trim = true;
  bool copyOpaque = true;  // mark pictures without transparency for drawing without blending
};

// One decoded picture: only its visible rectangle is kept, with where that sits in the whole picture.
struct SdlPicture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;          // the whole picture, in pixels
  int keptX = 0, keptY = 0;           // the kept rectangle's top-left corner in the picture
  int keptWidth = 0, keptHeight = 0;  // its size; 0 x 0 when nothing in the picture shows
  bool opaque = false;                // no pixel is transparent: drawn without blending
  std::size_t keptBytes() const { return std::size_t(keptWidth) * std::size_t(keptHeight) * 4; }
  std::size_t wholeBytes() const { return std::size_t(width) * std::size_t(height) * 4; }
};

// A picture's pixels before they become a texture: the kept rectangle `cutX`, `cutY` (the picture's
// kept size) of `pixels`, which it owns.
struct DecodedPicture {
  SdlPicture picture;
  SDL_Surface* pixels = nullptr;
  int cutX = 0, cutY = 0;
  std::string why;  // "" when it decoded
  DecodedPicture() = default;
  DecodedPicture(DecodedPicture&& o) noexcept;
  DecodedPicture& operator=(DecodedPicture&& o) noexcept;
  ~DecodedPicture();
};

// Decodes a picture file (or makes a particle shape "@circle", "@square", "@star") on any thread.
DecodedPicture decodePicture(const std::string& path, PictureOptions options);

// Decodes pictures ahead of their use on a few threads of its own: the ones asked for urgently first,
// the rest when nothing urgent waits and the rest is not held back. Taking a picture that no thread
// has started decodes it on the caller's thread; one being decoded is waited for.
class PictureDecoder {
 public:
  explicit PictureDecoder(int threads = defaultThreads()) : threads_(threads) {}
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // Threads are started by the first request; with none every picture is decoded when taken.
  static int defaultThreads();
  void request(const std::string& path, PictureOptions options, bool urgent);
  DecodedPicture take(const std::string& path, PictureOptions options);
  // Hands over one picture a thread has finished, if any; false when none is.
  bool takeFinished(std::string& path, DecodedPicture& out);
  // True when no picture is queued, being decoded or finished and not taken.
  bool idle();
  // Forgets a request; a picture being decoded is waited for and dropped.
  void cancel(const std::string& path);
  // While held, only urgent pictures are decoded ahead.
  void holdBack(bool hold);
  // Bytes of pixels decoded so far (the stored pixels of each file, whatever was kept of them).
  std::size_t decodedBytes() const { return decoded_.load(); }

 private:
  struct Job {
    std::string path;
    PictureOptions options;
    enum class State { Queued, Running, Done } state = State::Queued;
    DecodedPicture result;
  };
  void work();
  DecodedPicture decode(const std::string& path, PictureOptions options);

  int threads_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::map<std::string, std::shared_ptr<Job>, std::less<>> jobs_;
  std::deque<std::shared_ptr<Job>> urgent_, later_, finished_;
  std::vector<std::thread> workers_;
  bool stop_ = false, holdBack_ = false;
  std::atomic<std::size_t> decoded_{0};
};

}  // namespace eng
