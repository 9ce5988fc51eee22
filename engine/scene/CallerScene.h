#pragma once

namespace eng {

class Scene;

// The scene whose code is running now: the parts that call game code (actions, timed calls, touches)
// set it around each call, and a scene change asked for remembers it.
class CallerScene {
 public:
  void set(Scene* s) { scene_ = s; }
  Scene* get() const { return scene_; }

 private:
  Scene* scene_ = nullptr;
};

}  // namespace eng
