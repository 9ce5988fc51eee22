/*
 * Passes touches and key releases to listeners owned by nodes of the director's running scene. A
 * new touch is offered to the listeners front to back until one claims and swallows it; the ids
 * that claimed are kept, and later moves and the end go to those alone. Each delivery walks a list
 * of ids and looks every one up again before its call, because a handler may remove listeners or
 * nodes.
 */
#include "engine/director/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeContext.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {
// Listener ids are unique across engines, so a listener handed to another engine keeps its id.
std::uint64_t nextId = 1;
}  // namespace

std::uint64_t EventDispatcher::addTouchListener(Node* owner, TouchListener listener) {
  auto e = std::make_unique<Entry>(Entry{nextId++, owner, std::move(listener), nullptr});
  entries_.push_back(std::move(e));
  return entries_.back()->id;
}

std::uint64_t EventDispatcher::addKeyListener(Node* owner, KeyHandler handler) {
  auto e = std::make_unique<Entry>(Entry{nextId++, owner, {}, std::move(handler)});
  entries_.push_back(std::move(e));
  return entries_.back()->id;
}

void EventDispatcher::removeListenersFor(const Node* owner) {
  // Removed at once: handlers are called through copies and looked up again by id afterwards, so no
  // delivery in progress holds an entry.
  std::erase_if(entries_, [&](const auto& e) {
    if (e->owner != owner) return false;
    std::erase(claimed_, e->id);
    return true;
  });
}

// A touch the owner has claimed here does not follow it: the id leaves claimed_ and onCancelled is
// not called.
void EventDispatcher::handOver(const Node* owner, EventDispatcher& to) {
  if (&to == this || !owner) return;
  std::erase_if(entries_, [&](auto& e) {
    if (e->owner != owner) return false;
    std::erase(claimed_, e->id);
    to.entries_.push_back(std::move(e));
    return true;
  });
}

// The id may stay in claimed_; find then gives null and the touch calls skip it.
void EventDispatcher::removeListener(std::uint64_t id) {
  std::erase_if(entries_, [id](const auto& e) { return e->id == id; });
}

EventDispatcher::Entry* EventDispatcher::find(std::uint64_t id) {
  for (auto& e : entries_)
    if (e->id == id) return e.get();
  return nullptr;
}

// False during a transition, after the end or while animation is stopped, so a claimed touch that
// moves or ends then is cancelled instead.
bool EventDispatcher::acceptsInput(const Node* owner) const {
  Director& d = director_;
  if (!owner || d.inTransition() || d.hasEnded() || !d.isAnimating()) return false;
  Scene* top = d.runningScene();
  return top && owner->scene() == top && owner->isActive();
}

std::vector<EventDispatcher::Entry*> EventDispatcher::touchOrder() {
  Scene* top = director_.runningScene();
  std::vector<Entry*> out;
  if (!top) return out;
  // Rank every node of the top scene by drawing order; the last drawn is tried first.
  std::unordered_map<const Node*, std::size_t> rank;
  std::size_t next = 0;
  // Relies on drawOrder listing negative z first: those children rank below their parent, the
  // others above it. With children at z -1 and 0, the ranks are 0 for the first, 1 for the parent
  // and 2 for the second, so a touch tries the child at 0 first.
  auto walk = [&](auto&& self, const Node& n) -> void {
    const auto& kids = n.drawOrder();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) self(self, *kids[i]);
    rank[&n] = next++;
    for (; i < kids.size(); ++i) self(self, *kids[i]);
  };
  walk(walk, *top);
  for (auto& e : entries_)
    if (e->touch.onBegan && acceptsInput(e->owner) && rank.count(e->owner)) out.push_back(e.get());
  std::stable_sort(out.begin(), out.end(), [&](Entry* a, Entry* b) {
    if (rank[a->owner] != rank[b->owner]) return rank[a->owner] > rank[b->owner];
    // Listeners on one node share a rank; the one added later has the higher id and goes first.
    return a->id > b->id;
  });
  return out;
}

void EventDispatcher::touchBegan(Vec2 p) {
  NodeContext::Current scope(context_);
  if (down_) return;  // one finger at a time
  down_ = true;
  claimed_.clear();
  touch_ = {p, p};
  Director& d = director_;
  std::vector<std::uint64_t> order;
  for (Entry* e : touchOrder()) order.push_back(e->id);
  for (std::uint64_t id : order) {
    // An earlier handler may have removed this listener or its node.
    Entry* e = find(id);
    if (!e || !acceptsInput(e->owner)) continue;
    auto began = e->touch.onBegan;  // the handler may remove its own listener
    d.setCallerScene(e->owner->scene());
    bool claimed = began(touch_);
    d.setCallerScene(nullptr);
    // A listener removed during its own call is neither recorded nor able to swallow, even if it
    // returned true, so those below still get their turn.
    if (!claimed || !find(id)) continue;
    claimed_.push_back(id);
    if (find(id)->touch.swallow) break;
  }
}

void EventDispatcher::touchMoved(Vec2 p) {
  NodeContext::Current scope(context_);
  if (!down_) return;
  touch_.location = p;
  // Walks a copy, since cancel and removals erase from claimed_.
  for (std::uint64_t id : std::vector<std::uint64_t>(claimed_)) {
    Entry* e = find(id);
    if (!e) continue;
    if (!acceptsInput(e->owner)) {
      cancel(id);
      continue;
    }
    if (auto moved = e->touch.onMoved) moved(touch_);
  }
}

void EventDispatcher::touchEnded(Vec2 p) {
  NodeContext::Current scope(context_);
  if (!down_) return;
  down_ = false;
  touch_.location = p;
  std::vector<std::uint64_t> owners;
  owners.swap(claimed_);
  for (std::uint64_t id : owners) {
    Entry* e = find(id);
    if (!e) continue;
    if (!acceptsInput(e->owner)) {
      if (auto cancelled = e->touch.onCancelled) cancelled();
      continue;
    }
    if (auto ended = e->touch.onEnded) ended(touch_);
  }
}

void EventDispatcher::cancel(std::uint64_t id) {
  // Forgotten before the call, so a later move or end cannot cancel it twice.
  std::erase(claimed_, id);
  if (Entry* e = find(id))
    if (auto cancelled = e->touch.onCancelled) cancelled();
}

void EventDispatcher::keyReleased(KeyCode key) {
  NodeContext::Current scope(context_);
  // Unlike a touch, a key goes to every accepting listener with no swallowing; one added by a
  // handler waits for the next key.
  std::vector<std::uint64_t> ids;
  for (auto& e : entries_)
    if (e->key && acceptsInput(e->owner)) ids.push_back(e->id);
  // The destructor clears the key however the loop is left, even by an exception.
  struct Releasing {
    std::optional<KeyCode>& key;
    Releasing(std::optional<KeyCode>& k, KeyCode now) : key(k) { key = now; }
    ~Releasing() { key.reset(); }
    Releasing(const Releasing&) = delete;
    Releasing& operator=(const Releasing&) = delete;
  } releasing(releasing_, key);
  for (auto id : ids) {
    Entry* e = find(id);
    if (!e || !acceptsInput(e->owner)) continue;
    auto handler = e->key;
    handler(key);
  }
}

}  // namespace eng
