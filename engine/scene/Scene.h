#pragma once

#include <memory>

#include "engine/scene/Node.h"

namespace eng {

// The root of one screen. The director runs, pauses and resumes scenes.
class Scene : public Node {
 public:
  Scene();
  ~Scene() override;
  static std::unique_ptr<Scene> create() { return std::make_unique<Scene>(); }

  bool isRunning() const { return running_; }
  bool isPaused() const { return paused_; }
  const char* kind() const override { return "Scene"; }

  // Director only.
  void setRunning(bool r) { running_ = r; }
  void setPaused(bool p) { paused_ = p; }
  // Makes the scene and every node in it belong to the engine whose director runs it.
  void attachTo(NodeContext& context);

 private:
  bool running_ = false;
  bool paused_ = false;
};

}  // namespace eng
