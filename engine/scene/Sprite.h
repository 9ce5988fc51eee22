#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace eng {

class Texture;

// A picture. A missing file leaves an empty sprite (size 0 x 0) that draws nothing.
class Sprite : public Node {
 public:
  Sprite();
  static std::unique_ptr<Sprite> create(const std::string& file);

  // Shows another picture; position, anchor, scale, rotation, opacity and visibility stay.
  // Returns false and changes nothing when the file cannot be loaded.
  bool setTexture(const std::string& file);
  void setTexture(std::shared_ptr<const Texture> texture);
  const std::shared_ptr<const Texture>& texture() const { return texture_; }

  void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) const override;
  const char* kind() const override { return "Sprite"; }
  std::string imageFile() const override;

 private:
  std::shared_ptr<const Texture> texture_;
  std::string file_;  // the picture asked for, kept even when it could not be loaded
};

}  // namespace eng
