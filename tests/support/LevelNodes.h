#pragma once

// A level's nodes as its node tree shows them: found by picture (the nth with that picture, in tree
// order), particle effects by file, labels by their parent, so tests see what a player sees.

#include <array>
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/support/TestEngine.h"

namespace test {

class LevelNodes {
 public:
  explicit LevelNodes(eng::Node* root) : root_(root) {}

  eng::Sprite* sprite(const std::string& image, std::size_t nth = 0) const {
    return dynamic_cast<eng::Sprite*>(nthByImage(image, nth));
  }
  eng::MenuItemImage* button(const std::string& image, std::size_t nth = 0) const {
    return dynamic_cast<eng::MenuItemImage*>(nthByImage(image, nth));
  }
  // "prefix" gives prefix1.png, prefix2.png, ...
  template <std::size_t N>
  std::array<eng::Sprite*, N> group(const std::string& prefix, std::size_t nth = 0) const {
    std::array<eng::Sprite*, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = sprite(prefix + std::to_string(i + 1) + ".png", nth);
    return out;
  }
  eng::ParticleSystem* effect(const std::string& file, std::size_t nth = 0) const {
    std::size_t seen = 0;
    eng::ParticleSystem* found = nullptr;
    walk(root_, [&](eng::Node* n) {
      auto* p = dynamic_cast<eng::ParticleSystem*>(n);
      if (!found && p && p->file() == file && seen++ == nth) found = p;
    });
    return found;
  }
  // The first label directly under the node.
  static eng::Label* labelUnder(eng::Node* parent) {
    for (const auto& c : parent->children())
      if (auto* l = dynamic_cast<eng::Label*>(c.get())) return l;
    return nullptr;
  }

 private:
  eng::Node* nthByImage(const std::string& image, std::size_t nth) const {
    auto all = findAllByImage(root_, image);
    return nth < all.size() ? all[nth] : nullptr;
  }
  template <class F>
  static void walk(eng::Node* n, const F& visit) {
    visit(n);
    for (const auto& c : n->children()) walk(c.get(), visit);
  }
  eng::Node* root_;
};

}  // namespace test
