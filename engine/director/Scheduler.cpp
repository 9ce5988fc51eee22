#include "engine/director/Scheduler.h"

#include <algorithm>

#include "engine/scene/CallerScene.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {
constexpr double kEpsilon = 1e-9;
constexpr int kMaxCallsPerFrame = 64;
}  // namespace

void Scheduler::schedule(Node* target, std::function<void(double)> fn, double interval,
                         const std::string& key) {
  // Scheduling a key again changes its interval and call, keeping its gathered time.
  for (auto& e : entries_) {
    if (!e.dead && e.target == target && e.key == key) {
      e.fn = std::move(fn);
      e.interval = interval;
      return;
    }
  }
  entries_.push_back({target, key, std::move(fn), interval});
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
  for (auto& e : entries_)
    if (e.target == target && e.key == key) e.dead = true;
  if (updating_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

void Scheduler::unscheduleAllFor(const Node* target) {
  for (auto& e : entries_)
    if (e.target == target) e.dead = true;
  if (updating_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return !e.dead && e.target == target && e.key == key; });
}

void Scheduler::handOver(const Node* target, Scheduler& to) {
  if (&to == this) return;
  for (auto& e : entries_) {
    if (e.dead || e.target != target) continue;
    to.entries_.push_back({e.target, e.key, std::move(e.fn), e.interval, e.elapsed});
    e.dead = true;
  }
  if (updating_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

void Scheduler::update(double dt) {
  ++updating_;
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (entries_[i].dead || !entries_[i].target->isActive()) continue;
    entries_[i].elapsed += dt;
    // One call each time the interval has gathered, keeping the remainder so the phase holds. An
    // interval of 0 means every frame; a long stall catches up a bounded number of calls.
    for (int calls = 0; calls < kMaxCallsPerFrame; ++calls) {
      if (entries_[i].dead) break;
      double interval = entries_[i].interval;
      if (entries_[i].elapsed + kEpsilon < interval) break;
      entries_[i].elapsed = interval > 0 ? std::max(0.0, entries_[i].elapsed - interval) : 0;
      auto fn = entries_[i].fn;  // the call may schedule or unschedule
      caller_.set(entries_[i].target->scene());
      fn(interval > 0 ? interval : dt);
      if (interval <= 0) break;
    }
    if (!entries_[i].dead && entries_[i].interval > 0)
      entries_[i].elapsed = std::min(entries_[i].elapsed, entries_[i].interval);
  }
  caller_.set(nullptr);
  --updating_;
  std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

}  // namespace eng
