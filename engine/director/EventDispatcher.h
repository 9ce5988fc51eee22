#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"

namespace eng {

class Director;
class Node;
class NodeContext;

// Delivers touches and key releases to the listeners of the top scene.
class EventDispatcher {
 public:
  using KeyHandler = std::function<void(KeyCode)>;

  // Input goes to the director's top scene; game code called from it reaches `context`.
  EventDispatcher(Director& director, NodeContext& context) : director_(director), context_(context) {}
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  std::uint64_t addTouchListener(Node* owner, TouchListener listener);
  std::uint64_t addKeyListener(Node* owner, KeyHandler handler);
  void removeListenersFor(const Node* owner);
  void removeListener(std::uint64_t id);
  // Moves the owner's listeners to another dispatcher; their ids stay the same.
  void handOver(const Node* owner, EventDispatcher& to);

  // From the host, in canvas points.
  void touchBegan(Vec2 p);
  void touchMoved(Vec2 p);
  void touchEnded(Vec2 p);
  void keyReleased(KeyCode key);
  bool touchIsDown() const { return down_; }
  // The key whose release is being handed to the listeners now, if one is.
  std::optional<KeyCode> keyBeingReleased() const { return releasing_; }
  // Listeners held now: those of nodes that still exist.
  std::size_t listenerCount() const { return entries_.size(); }

 private:
  struct Entry {
    std::uint64_t id;
    Node* owner;
    TouchListener touch;
    KeyHandler key;
  };
  bool acceptsInput(const Node* owner) const;
  std::vector<Entry*> touchOrder();
  Entry* find(std::uint64_t id);
  void cancel(std::uint64_t id);

  Director& director_;
  NodeContext& context_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<std::uint64_t> claimed_;  // the listeners that claimed the touch; a swallowing one is last
  Touch touch_;
  bool down_ = false;
  std::optional<KeyCode> releasing_;
};

}  // namespace eng
