#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Node.h"
#include "engine/services/Renderer.h"

namespace eng {

// A line of text in a font file; its content size is the measured text.
class Label : public Node {
 public:
  Label();
  static std::unique_ptr<Label> create(const std::string& text, const std::string& fontFile, double size);

  void setString(const std::string& text);
  const std::string& string() const { return text_; }
  void setColor(Color3B c) { style_.color = c; }
  Color3B color() const { return style_.color; }
  const std::string& fontFile() const { return fontFile_; }
  double fontSize() const { return style_.size; }

  void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) const override;
  const char* kind() const override { return "Label"; }

 private:
  void measure();

  std::string text_;
  std::string fontFile_;
  TextStyle style_;  // the resolved font path, size and colour, handed to the renderer as they are
};

}  // namespace eng
