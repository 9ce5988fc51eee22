#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

class CallerScene;
class Node;

// Timed calls bound to nodes: a call fires each time its interval of game time has gathered, keeping
// the remainder, and only while the node's scene is active.
class Scheduler {
 public:
  // Each call runs with its target's scene as the caller.
  explicit Scheduler(CallerScene& caller) : caller_(caller) {}
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  void schedule(Node* target, std::function<void(double)> fn, double interval, const std::string& key);
  void unschedule(const Node* target, const std::string& key);
  void unscheduleAllFor(const Node* target);
  bool isScheduled(const Node* target, const std::string& key) const;
  void update(double dt);
  // Moves the target's calls to another scheduler, keeping the time they have gathered.
  void handOver(const Node* target, Scheduler& to);

 private:
  struct Entry {
    Node* target;
    std::string key;
    std::function<void(double)> fn;
    double interval;
    double elapsed = 0;
    bool dead = false;
  };
  CallerScene& caller_;
  std::vector<Entry> entries_;
  int updating_ = 0;
};

}  // namespace eng
