#pragma once

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace eng {

enum class ResolutionPolicy { ExactFit };

// Maps the design canvas onto the device screen. Exact fit: stretched in x and y independently.
class View {
 public:
  void setFrameSize(Size pixels) { frame_ = pixels; }
  Size frameSize() const { return frame_; }
  void setDesignResolutionSize(double w, double h, ResolutionPolicy policy) {
    design_ = {w, h};
    policy_ = policy;
  }
  Size designResolutionSize() const { return design_; }
  ResolutionPolicy policy() const { return policy_; }

  // A screen pixel (origin top-left, y down) to a canvas point (origin bottom-left, y up).
  Vec2 screenToCanvas(Vec2 px) const {
    if (frame_.width <= 0 || frame_.height <= 0) return {};
    return {px.x * design_.width / frame_.width, (frame_.height - px.y) * design_.height / frame_.height};
  }
  Vec2 canvasToScreen(Vec2 p) const {
    return {p.x * frame_.width / design_.width, frame_.height - p.y * frame_.height / design_.height};
  }

 private:
  Size frame_{640, 1096};
  Size design_{640, 1096};
  ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
};

}  // namespace eng
