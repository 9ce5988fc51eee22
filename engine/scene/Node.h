#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AffineTransform.h"
#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace eng {

class Action;
class NodeContext;
class Renderer;
class Scene;

// The base of everything in a scene: a transform, children it owns, and the actions and scheduled
// calls that run on it while its scene runs.
class Node {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Children. The parent owns them; the returned pointer stays valid until the child is removed.
  Node* addChild(std::unique_ptr<Node> child, int localZ = 0, int tag = -1);
  template <class T>
  T* add(std::unique_ptr<T> child, int localZ = 0, int tag = -1) {
    T* raw = child.get();
    addChild(std::move(child), localZ, tag);
    return raw;
  }
  // Detaches the node now; it is destroyed at the end of the frame, so a call-back may remove
  // the node it runs on.
  void removeFromParent();
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  // Children sorted for drawing: by local z, equal z in insertion order.
  std::vector<Node*> sortedChildren() const { return drawOrder(); }
  // The same order, kept between frames and sorted again only after a child came, went or changed z.
  const std::vector<Node*>& drawOrder() const;
  Node* parent() const { return parent_; }
  Node* childByTag(int tag) const;

  // Transform properties.
  void setPosition(Vec2 p) { position_ = p; }
  void setPosition(double x, double y) { position_ = {x, y}; }
  Vec2 position() const { return position_; }
  void setAnchorPoint(Vec2 a) { anchor_ = a; }
  Vec2 anchorPoint() const { return anchor_; }
  void setContentSize(Size s) { contentSize_ = s; }
  Size contentSize() const { return contentSize_; }
  void setScale(double s) { scaleX_ = scaleY_ = s; }
  void setScale(double sx, double sy) { scaleX_ = sx, scaleY_ = sy; }
  void setScaleX(double s) { scaleX_ = s; }
  void setScaleY(double s) { scaleY_ = s; }
  double scale() const { return scaleX_; }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  void setRotation(double degreesClockwise) { rotation_ = degreesClockwise; }
  double rotation() const { return rotation_; }
  void setOpacity(int o) { opacity_ = static_cast<std::uint8_t>(o < 0 ? 0 : o > 255 ? 255 : o); }
  int opacity() const { return opacity_; }
  void setVisible(bool v) { visible_ = v; }
  bool isVisible() const { return visible_; }
  // Visible with every ancestor.
  bool isVisibleInTree() const;
  void setLocalZOrder(int z);
  int localZOrder() const { return localZ_; }
  void setTag(int t) { tag_ = t; }
  int tag() const { return tag_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& name() const { return name_; }
  // Layers and scenes place their bottom-left corner at the position, whatever the anchor.
  void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }

  AffineTransform nodeToParentTransform() const;
  AffineTransform nodeToWorldTransform() const;
  Vec2 convertToNodeSpace(Vec2 world) const;
  Vec2 convertToWorldSpace(Vec2 local) const;
  // The axis-aligned box of the content rectangle after the node's transform, in parent space.
  Rect boundingBox() const;

  // Actions (engine/action): the node's actions start when its scene runs.
  void runAction(const std::shared_ptr<const Action>& action);
  void stopAllActions();
  std::size_t numberOfRunningActions() const;
  // Changes each time the node's actions are stopped, so a sequence stops in the middle of a step.
  std::uint64_t actionEpoch() const { return actionEpoch_; }
  // Scheduled member calls: fn runs each time `interval` seconds of game time have gathered.
  void schedule(std::function<void(double)> fn, double interval, const std::string& key);
  void unschedule(const std::string& key);
  void unscheduleAllCallbacks();
  // Stops actions and scheduled calls of this node and of every node below it.
  void stopAllActionsAndSchedulesInTree();

  // The scene this node is part of, or null while it is detached.
  Scene* scene() const { return scene_; }
  // The engine this node's actions, calls and listeners belong to: its scene's, or while it is
  // detached the one it was made in (the installed one, when there was none).
  NodeContext& context() const;
  // True while its scene is one the director advances (running and not paused).
  bool isActive() const;

  // Drawing of this node's own content (children are drawn by the director's walk).
  virtual void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) const;
  // A short kind name for node trees ("Node", "Sprite", ...) and its picture file, if any.
  virtual const char* kind() const { return "Node"; }
  virtual std::string imageFile() const { return {}; }

 protected:
  virtual void onSceneChanged() {}
  // The node's engine while it exists, else null (no engine is installed in its place).
  NodeContext* liveContext() const;

 private:
  void setSceneRecursive(Scene* s);
  void moveToContext(NodeContext& to);

  Vec2 position_;
  Vec2 anchor_{0, 0};
  Size contentSize_;
  double scaleX_ = 1, scaleY_ = 1;
  double rotation_ = 0;
  std::uint8_t opacity_ = 255;
  bool visible_ = true;
  bool ignoreAnchor_ = false;
  int localZ_ = 0;
  int tag_ = -1;
  std::uint64_t orderOfArrival_ = 0;
  std::uint64_t actionEpoch_ = 0;
  std::string name_;
  Node* parent_ = nullptr;
  Scene* scene_ = nullptr;
  mutable NodeContext* context_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  mutable std::vector<Node*> drawOrder_;
  mutable bool orderDirty_ = true;

  friend class Scene;
};

}  // namespace eng
