#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Node.h"

namespace eng {

// A line of text in a font file; its content size is the measured text.
class Label : public Node {
 public:
  Label();
  static std::unique_ptr<Label> create(const std::string& text, const std::string& fontFile, double size);

  void setString(const std::string& text);
  const std::string& string() const { return text_; }
  void setColor(Color3B c) { color_ = c; }
  Color3B color() const { return color_; }
  const std::string& fontFile() const { return fontFile_; }
  double fontSize() const { return fontSize_; }

  void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) const override;
  const char* kind() const override { return "Label"; }

 private:
  void measure();

  std::string text_;
  std::string fontFile_;
  std::string fontPath_;
  double fontSize_ = 12;
  Color3B color_ = kWhite;
};

}  // namespace eng
