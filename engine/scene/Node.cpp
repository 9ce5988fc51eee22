/*
 * Keeps the scene tree: who owns whom, the drawing order, the transforms, and each node's link to
 * its scene and engine context. Adding or removing a node passes the new scene down its whole
 * subtree, and the same walk moves nodes to the scene's context when it differs from theirs. The
 * drawing order is only marked dirty by changes and sorted when next asked for. Actions and
 * scheduled calls are not stored here but forwarded to the context, with the node as their key.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/NodeContext.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {
// One counter for all parents, raised by each addChild, so a node that is removed and added again
// comes after its equals in z.
std::uint64_t nextArrival = 0;
}

Node::Node() : context_(NodeContext::current()) {}

Node::~Node() {
  // Children first, so nothing below points at a half-destroyed parent.
  children_.clear();
  // The context may have been destroyed before the node, and then there is nothing to be forgotten
  // by.
  if (NodeContext* c = liveContext()) c->forgetNode(this);
}

NodeContext* Node::liveContext() const { return NodeContext::isAlive(context_) ? context_ : nullptr; }

// Unlike liveContext, this adopts the installed context when the node's own is gone, and throws if
// none is installed. Destruction and removal use liveContext, so they neither throw nor reach a
// context the node never belonged to.
NodeContext& Node::context() const {
  if (!liveContext()) {
    context_ = NodeContext::current();
    if (!context_) throw std::logic_error("no engine installed");
  }
  return *context_;
}

void Node::moveToContext(NodeContext& to) {
  // Read before context_ is overwritten, or the old context could not be asked to hand anything
  // over.
  NodeContext* from = liveContext();
  context_ = &to;
  if (from) from->handOver(this, to);
}

Node* Node::addChild(std::unique_ptr<Node> child, int localZ, int tag) {
  if (!child) return nullptr;
  Node* raw = child.get();
  raw->parent_ = this;
  raw->localZ_ = localZ;
  // -1 stands for no tag given, so a tag set on the child beforehand survives.
  if (tag != -1) raw->tag_ = tag;
  raw->orderOfArrival_ = ++nextArrival;
  children_.push_back(std::move(child));
  orderDirty_ = true;
  // Passed on last, so onSceneChanged finds the node already in its parent's list with its z set.
  raw->setSceneRecursive(scene_);
  return raw;
}

void Node::removeFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  if (it == siblings.end()) return;
  // Ownership is taken out first, since erasing the owning pointer would destroy this node inside
  // its own method. With no live context to retire it to, the node is destroyed when self goes out
  // of scope, so no member may be used after that.
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  parent_->orderDirty_ = true;
  parent_ = nullptr;
  setSceneRecursive(nullptr);
  if (NodeContext* c = liveContext()) c->retire(std::move(self));
}

// The list is rewritten by the first call after a change, so a caller that adds or removes
// children while walking needs the copy from sortedChildren. Children with z 0, 0 and -1 that
// arrived as 5, 7 and 9 come out as 9, 5, 7.
const std::vector<Node*>& Node::drawOrder() const {
  if (!orderDirty_) return drawOrder_;
  drawOrder_.clear();
  for (const auto& c : children_) drawOrder_.push_back(c.get());
  // Arrival numbers are unique, so the order is total and a plain sort keeps equal z in arrival order.
  std::sort(drawOrder_.begin(), drawOrder_.end(), [](const Node* a, const Node* b) {
    if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
    return a->orderOfArrival_ < b->orderOfArrival_;
  });
  orderDirty_ = false;
  return drawOrder_;
}

// Looks at direct children only and gives the first match in insertion order.
Node* Node::childByTag(int tag) const {
  for (const auto& c : children_)
    if (c->tag_ == tag) return c.get();
  return nullptr;
}

bool Node::isVisibleInTree() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

void Node::setLocalZOrder(int z) {
  // Re-sorting happens at the next draw; a new z keeps the node's place among equal z by arrival.
  if (localZ_ != z && parent_) parent_->orderDirty_ = true;
  localZ_ = z;
}

AffineTransform Node::nodeToParentTransform() const {
  Vec2 anchorPts =
      ignoreAnchor_ ? Vec2{} : Vec2{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  // Applied from right to left: the anchor goes to the origin, then scale, rotation and position
  // follow. For a 100 by 40 node at (200, 100) with anchor (0.5, 0.5), unscaled and unturned, the
  // corner (0, 0) first becomes (-50, -20) and ends at (150, 80).
  return AffineTransform::translation(position_.x, position_.y) *
         AffineTransform::rotationClockwise(rotation_) * AffineTransform::scaling(scaleX_, scaleY_) *
         AffineTransform::translation(-anchorPts.x, -anchorPts.y);
}

AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform t = nodeToParentTransform();
  // Each ancestor is multiplied on the left, so the node's own transform is applied first and the
  // root's last.
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
  return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return nodeToWorldTransform().inverse().apply(world); }
Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Rect Node::boundingBox() const {
  return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

void Node::runAction(const std::shared_ptr<const Action>& action) {
  if (!action) return;
  context().runAction(this, action);
}

void Node::stopAllActions() {
  ++actionEpoch_;
  context().stopActions(this);
}

std::size_t Node::numberOfRunningActions() const { return context().actionCount(this); }

void Node::schedule(std::function<void(double)> fn, double interval, const std::string& key) {
  context().schedule(this, std::move(fn), interval, key);
}

void Node::unschedule(const std::string& key) { context().unschedule(this, key); }

void Node::unscheduleAllCallbacks() { context().unscheduleAll(this); }

void Node::stopAllActionsAndSchedulesInTree() {
  stopAllActions();
  unscheduleAllCallbacks();
  for (const auto& c : children_) c->stopAllActionsAndSchedulesInTree();
}

bool Node::isActive() const { return scene_ && scene_->isRunning() && !scene_->isPaused(); }

void Node::draw(Renderer&, const AffineTransform&, std::uint8_t) const {}

void Node::setSceneRecursive(Scene* s) {
  // A node joining a scene of another engine takes its actions, calls and listeners along.
  if (s && s->context_ && s->context_ != context_) moveToContext(*s->context_);
  if (scene_ != s) {
    scene_ = s;
    onSceneChanged();
  }
  // The walk goes on even where this node's scene did not change; parents hear of a change before
  // their children.
  for (const auto& c : children_) c->setSceneRecursive(s);
}

}  // namespace eng
