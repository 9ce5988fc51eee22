#include "engine/backends/sdl/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/assets/PictureHeader.h"

namespace eng {

namespace {

constexpr int kShapeSize = 64;

double smoothstep(double e0, double e1, double x) {
  double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

bool insideStar(double x, double y) {
  // A five-pointed star, point up, outer radius 1 and inner radius 0.45.
  constexpr double kInner = 0.45;
  double r = std::hypot(x, y);
  if (r > 1) return false;
  double a = std::atan2(x, y);  // 0 at the top, clockwise
  double sector = 2 * M_PI / 5;
  double local = std::fmod(std::fabs(a) + sector / 2, sector) - sector / 2;
  // Edge from the tip (radius 1, angle 0) to the valley (radius kInner, angle sector / 2), in polar
  // form: the point is inside when it lies on the centre's side of that edge.
  double tipX = 0, tipY = 1;
  double valX = kInner * std::sin(sector / 2), valY = kInner * std::cos(sector / 2);
  double px = r * std::sin(std::fabs(local)), py = r * std::cos(std::fabs(local));
  double cross = (valX - tipX) * (py - tipY) - (valY - tipY) * (px - tipX);
  return cross <= 0;
}

// Coverage of a shape over [-1, 1] x [-1, 1], y up.
using Coverage = std::function<double(double x, double y)>;

Coverage shapeCoverage(const std::string& name) {
  if (name == "@square")
    return [](double x, double y) { return 1 - smoothstep(0.75, 1.0, std::max(std::fabs(x), std::fabs(y))); };
  if (name == "@star")
    return [](double x, double y) {
      // 4 x 4 samples per pixel soften the edge.
      constexpr int kSamples = 4;
      constexpr double kStep = 2.0 / kShapeSize / kSamples;
      int hits = 0;
      for (int i = 0; i < kSamples; ++i)
        for (int j = 0; j < kSamples; ++j)
          if (insideStar(x + (i - 1.5) * kStep, y + (j - 1.5) * kStep)) ++hits;
      return double(hits) / (kSamples * kSamples);
    };
  return [](double x, double y) { return 1 - smoothstep(0.35, 1.0, std::hypot(x, y)); };
}

SDL_Surface* makeShape(const std::string& name) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kShapeSize, kShapeSize, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  Coverage cover = shapeCoverage(name);
  for (int row = 0; row < kShapeSize; ++row) {
    auto* px = reinterpret_cast<std::uint8_t*>(s->pixels) + row * s->pitch;
    for (int col = 0; col < kShapeSize; ++col) {
      double x = (col + 0.5) / kShapeSize * 2 - 1;
      double y = 1 - (row + 0.5) / kShapeSize * 2;
      double a = std::clamp(cover(x, y), 0.0, 1.0);
      px[col * 4 + 0] = 255;
      px[col * 4 + 1] = 255;
      px[col * 4 + 2] = 255;
      px[col * 4 + 3] = static_cast<std::uint8_t>(std::lround(a * 255));
    }
  }
  return s;
}

struct Visible {
  int x = 0, y = 0, w = 0, h = 0;
  bool opaque = false;
};

// The smallest rectangle holding every pixel with any alpha, and whether every pixel is fully opaque.
// The surface is 32-bit RGBA in byte order.
Visible visibleRect(const SDL_Surface* s) {
  int minX = s->w, minY = s->h, maxX = -1, maxY = -1;
  bool opaque = true;
  for (int row = 0; row < s->h; ++row) {
    const auto* px = static_cast<const std::uint8_t*>(s->pixels) + row * s->pitch;
    int first = -1, last = -1;
    for (int col = 0; col < s->w; ++col) {
      std::uint8_t a = px[col * 4 + 3];
      if (a != 255) opaque = false;
      if (a == 0) continue;
      if (first < 0) first = col;
      last = col;
    }
    if (first < 0) continue;
    minX = std::min(minX, first);
    maxX = std::max(maxX, last);
    minY = std::min(minY, row);
    maxY = row;
  }
  if (maxX < 0) return {0, 0, 0, 0, false};
  return {minX, minY, maxX - minX + 1, maxY - minY + 1, opaque};
}

// The trimmed picture in its whole rectangle, clear around it; the decoded surface is freed.
SDL_Surface* wholePicture(SDL_Surface* decoded, const PictureHeader& head) {
  SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, head.width, head.height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* rgba = whole ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  SDL_FreeSurface(decoded);
  if (!rgba) {
    SDL_FreeSurface(whole);
    return nullptr;
  }
  SDL_FillRect(whole, nullptr, 0);
  SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
  SDL_Rect at{head.storedX, head.storedY, rgba->w, rgba->h};
  SDL_BlitSurface(rgba, nullptr, whole, &at);
  SDL_FreeSurface(rgba);
  return whole;
}

}  // namespace

DecodedPicture::DecodedPicture(DecodedPicture&& o) noexcept
    : picture(o.picture),
      pixels(std::exchange(o.pixels, nullptr)),
      cutX(o.cutX),
      cutY(o.cutY),
      why(std::move(o.why)) {}

DecodedPicture& DecodedPicture::operator=(DecodedPicture&& o) noexcept {
  if (this != &o) {
    if (pixels) SDL_FreeSurface(pixels);
    picture = o.picture;
    pixels = std::exchange(o.pixels, nullptr);
    cutX = o.cutX;
    cutY = o.cutY;
    why = std::move(o.why);
  }
  return *this;
}

DecodedPicture::~DecodedPicture() {
  if (pixels) SDL_FreeSurface(pixels);
}

DecodedPicture decodePicture(const std::string& path, PictureOptions options) {
  DecodedPicture out;
  auto fail = [&out](std::string why) {
    out.why = std::move(why);
    return std::move(out);
  };
  if (path.empty()) return fail("no file");
  SDL_Surface* decoded = nullptr;
  PictureHeader head{kShapeSize, kShapeSize, 0, 0, kShapeSize, kShapeSize};
  if (path[0] == '@') {
    decoded = makeShape(path);
  } else {
    // The header is read first: a huge picture is refused before anything is allocated for it.
    std::string why = readPictureHeader(path, head);
    if (why.empty()) why = checkPictureSize(head);
    if (!why.empty()) return fail(why);
    decoded = IMG_Load(path.c_str());
  }
  if (!decoded) return fail(std::string("cannot decode: ") + IMG_GetError());
  if (decoded->w != head.storedWidth || decoded->h != head.storedHeight) {
    SDL_FreeSurface(decoded);
    return fail("cannot decode: its pixels do not have the size its header gives");
  }
  if (!options.trim && head.trimmed()) {
    decoded = wholePicture(decoded, head);
    if (!decoded) return fail(std::string("cannot decode: ") + SDL_GetError());
    head = {head.width, head.height, 0, 0, head.width, head.height};
  }
  // A trimmed picture's pixels are its kept rectangle, placed where its header says.
  SdlPicture pic;
  pic.width = head.width;
  pic.height = head.height;
  pic.keptX = head.storedX;
  pic.keptY = head.storedY;
  pic.keptWidth = decoded->w;
  pic.keptHeight = decoded->h;
  SDL_Surface* rgba = decoded;
  int cutX = 0, cutY = 0;  // the kept rectangle's corner in the decoded pixels
  if (SDL_ISPIXELFORMAT_ALPHA(decoded->format->format) || decoded->format->palette ||
      SDL_HasColorKey(decoded)) {
    if (decoded->format->format != SDL_PIXELFORMAT_RGBA32) {
      rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(decoded);
      if (!rgba) return fail(std::string("cannot decode: ") + SDL_GetError());
    }
    Visible v = visibleRect(rgba);
    pic.opaque = options.copyOpaque && v.opaque;
    if (options.trim && path[0] != '@') {
      // One clear pixel stays around the drawing, so a smoothly scaled edge fades out as before. A
      // picture trimmed by the pack already has exactly this rectangle.
      int x0 = std::max(0, v.x - 1), y0 = std::max(0, v.y - 1);
      int x1 = std::min(rgba->w, v.x + v.w + 1), y1 = std::min(rgba->h, v.y + v.h + 1);
      if (v.w == 0) x0 = y0 = x1 = y1 = 0;
      cutX = x0;
      cutY = y0;
      pic.keptX += x0;
      pic.keptY += y0;
      pic.keptWidth = x1 - x0;
      pic.keptHeight = y1 - y0;
    }
  } else {
    pic.opaque = options.copyOpaque;  // a picture without an alpha channel
  }
  out.picture = pic;
  if (pic.keptWidth == 0 || pic.keptHeight == 0) {
    // Nothing shows: no texture is needed, and drawing it draws nothing.
    SDL_FreeSurface(rgba);
    return out;
  }
  out.pixels = rgba;
  out.cutX = cutX;
  out.cutY = cutY;
  return out;
}

int PictureDecoder::defaultThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return 0;  // no threads in the page: pictures are decoded when first drawn
#else
  // A few: decoding is memory-bound, and the window's own start-up runs beside it.
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u));
#endif
}

PictureDecoder::~PictureDecoder() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

DecodedPicture PictureDecoder::decode(const std::string& path, PictureOptions options) {
  DecodedPicture d = decodePicture(path, options);
  if (d.pixels) decoded_ += std::size_t(d.pixels->w) * std::size_t(d.pixels->h) * 4;
  return d;
}

void PictureDecoder::request(const std::string& path, PictureOptions options, bool urgent) {
  if (threads_ <= 0) return;
  {
    std::lock_guard lock(mutex_);
    auto it = jobs_.find(path);
    if (it == jobs_.end()) {
      auto job = std::make_shared<Job>();
      job->path = path;
      job->options = options;
      it = jobs_.emplace(path, job).first;
      (urgent ? urgent_ : later_).push_back(job);
    } else if (urgent && it->second->state == Job::State::Queued) {
      urgent_.push_back(it->second);  // also still in the later queue, where it is skipped
    } else {
      return;
    }
    while (int(workers_.size()) < threads_) workers_.emplace_back([this] { work(); });
  }
  wake_.notify_one();
}

void PictureDecoder::work() {
  // SDL keeps a failed decode's error text per thread and frees it only for threads it made itself.
  struct ThreadState {
    ~ThreadState() { SDL_TLSCleanup(); }
  } releasedAtExit;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !urgent_.empty() || (!holdBack_ && !later_.empty()); });
    if (stop_) return;
    auto& queue = urgent_.empty() ? later_ : urgent_;
    std::shared_ptr<Job> job = std::move(queue.front());
    queue.pop_front();
    if (job->state != Job::State::Queued) continue;  // taken, cancelled, or queued twice
    job->state = Job::State::Running;
    lock.unlock();
    DecodedPicture d = decode(job->path, job->options);
    lock.lock();
    job->result = std::move(d);
    job->state = Job::State::Done;
    finished_.push_back(job);
    done_.notify_all();
  }
}

DecodedPicture PictureDecoder::take(const std::string& path, PictureOptions options) {
  std::unique_lock lock(mutex_);
  auto it = jobs_.find(path);
  if (it == jobs_.end()) {
    lock.unlock();
    return decode(path, options);
  }
  std::shared_ptr<Job> job = it->second;
  jobs_.erase(it);
  if (job->state == Job::State::Queued) {
    job->state = Job::State::Done;  // no thread takes it now
    lock.unlock();
    return decode(path, job->options);
  }
  done_.wait(lock, [&] { return job->state == Job::State::Done; });
  return std::move(job->result);
}

bool PictureDecoder::idle() {
  std::lock_guard lock(mutex_);
  for (const auto& [path, job] : jobs_)
    if (job->state != Job::State::Done) return false;
  return finished_.empty();
}

bool PictureDecoder::takeFinished(std::string& path, DecodedPicture& out) {
  std::lock_guard lock(mutex_);
  while (!finished_.empty()) {
    std::shared_ptr<Job> job = std::move(finished_.front());
    finished_.pop_front();
    auto it = jobs_.find(job->path);
    if (it == jobs_.end() || it->second != job) continue;  // already taken or cancelled
    jobs_.erase(it);
    path = job->path;
    out = std::move(job->result);
    return true;
  }
  return false;
}

void PictureDecoder::cancel(const std::string& path) {
  std::unique_lock lock(mutex_);
  auto it = jobs_.find(path);
  if (it == jobs_.end()) return;
  std::shared_ptr<Job> job = it->second;
  jobs_.erase(it);
  if (job->state == Job::State::Queued) {
    job->state = Job::State::Done;
    return;
  }
  done_.wait(lock, [&] { return job->state == Job::State::Done; });
  job->result = {};
}

void PictureDecoder::holdBack(bool hold) {
  {
    std::lock_guard lock(mutex_);
    holdBack_ = hold;
  }
  wake_.notify_all();
}

}  // namespace eng
