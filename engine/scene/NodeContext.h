#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/input/TouchListener.h"

namespace eng {

class Action;
class AssetPath;
class EventLog;
class FontCache;
class Node;
class ParticleSystem;
class Renderer;
class TextureCache;

// What a node asks of the engine it belongs to: running its actions, timed calls and touch listeners,
// the pictures, fonts and particle files it is drawn from, and letting it go. The engine implements it,
// so nodes hold this and never the engine itself. One context is installed for nodes made outside
// any scene (and for game code: the installed engine).
class NodeContext {
 public:
  NodeContext();
  virtual ~NodeContext();
  NodeContext(const NodeContext&) = delete;
  NodeContext& operator=(const NodeContext&) = delete;

  // The installed context, or null.
  static NodeContext* current();
  // False once the context has been destroyed (a node may outlive the engine it was made in).
  static bool isAlive(const NodeContext* c);

  // While one lives, the given context is the installed one, whichever was installed before.
  class Current {
   public:
    explicit Current(NodeContext& c);
    ~Current();
    Current(const Current&) = delete;
    Current& operator=(const Current&) = delete;

   private:
    NodeContext* previous_;
  };

  virtual void runAction(Node* node, const std::shared_ptr<const Action>& action) = 0;
  virtual void stopActions(const Node* node) = 0;
  virtual std::size_t actionCount(const Node* node) const = 0;
  virtual void schedule(Node* node, std::function<void(double)> fn, double interval,
                        const std::string& key) = 0;
  virtual void unschedule(const Node* node, const std::string& key) = 0;
  virtual void unscheduleAll(const Node* node) = 0;
  virtual std::uint64_t addTouchListener(Node* owner, TouchListener listener) = 0;

  virtual TextureCache& textures() = 0;
  virtual FontCache& fonts() = 0;
  virtual Renderer& renderer() = 0;
  virtual AssetPath& assetPath() = 0;
  virtual EventLog& log() = 0;
  virtual void addParticleSystem(ParticleSystem* p) = 0;
  virtual void removeParticleSystem(ParticleSystem* p) = 0;
  // True the first time a particle file is named unusable: each is reported once per run.
  virtual bool firstUnusableParticleFile(const std::string& file) = 0;

  // A node removed from its parent, destroyed at the end of the frame.
  virtual void retire(std::unique_ptr<Node> node) = 0;
  // A node being destroyed: its actions, calls and listeners go with it.
  virtual void forgetNode(const Node* node) = 0;
  // Moves the node's actions, scheduled calls, listeners and particles over to another context.
  virtual void handOver(Node* node, NodeContext& to) = 0;

 protected:
  // Makes this the installed context; the engine does it when it is installed or destroyed.
  static void setCurrent(NodeContext* c);
};

}  // namespace eng
