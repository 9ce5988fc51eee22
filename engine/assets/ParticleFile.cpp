#include <cstdlib>
#include <functional>
#include <map>
#include <pugixml.hpp>

#include "engine/assets/ParticleConfig.h"

namespace eng {

namespace {

bool readNumber(const pugi::xml_node& v, double& out) {
  std::string tag = v.name();
  if (tag == "real" || tag == "integer") {
    char* end = nullptr;
    std::string text = v.text().get();
    double d = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return false;
    out = d;
    return true;
  }
  if (tag == "true") return out = 1, true;
  if (tag == "false") return out = 0, true;
  return false;
}

bool readColor(const pugi::xml_node& v, ColorF& out) {
  if (std::string(v.name()) != "array") return false;
  double c[4] = {out.r, out.g, out.b, out.a};
  int i = 0;
  for (auto e : v.children()) {
    if (i >= 4 || !readNumber(e, c[i])) return false;
    ++i;
  }
  if (i < 3) return false;
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

}  // namespace

bool readParticleFile(const std::string& path, ParticleConfig& out, std::string* error) {
  pugi::xml_document doc;
  pugi::xml_parse_result res = doc.load_file(path.c_str());
  auto fail = [&](const std::string& why) {
    if (error) *error = path + ": " + why;
    out = ParticleConfig{};
    return false;
  };
  if (!res) return fail(res.description());
  pugi::xml_node dict = doc.child("plist").child("dict");
  if (!dict) return fail("no <plist><dict>");

  ParticleConfig c;
  std::map<std::string, double*> numbers = {
      {"duration", &c.duration},
      {"emissionRate", &c.emissionRate},
      {"life", &c.life},
      {"lifeVariance", &c.lifeVariance},
      {"speed", &c.speed},
      {"speedVariance", &c.speedVariance},
      {"angle", &c.angle},
      {"angleVariance", &c.angleVariance},
      {"gravityX", &c.gravity.x},
      {"gravityY", &c.gravity.y},
      {"positionVarianceX", &c.positionVariance.x},
      {"positionVarianceY", &c.positionVariance.y},
      {"startSize", &c.startSize},
      {"startSizeVariance", &c.startSizeVariance},
      {"endSize", &c.endSize},
      {"endSizeVariance", &c.endSizeVariance},
      {"startSpin", &c.startSpin},
      {"startSpinVariance", &c.startSpinVariance},
      {"endSpin", &c.endSpin},
      {"endSpinVariance", &c.endSpinVariance},
  };
  std::map<std::string, ColorF*> colors = {{"startColor", &c.startColor},
                                           {"startColorVariance", &c.startColorVariance},
                                           {"endColor", &c.endColor},
                                           {"endColorVariance", &c.endColorVariance}};
  for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
    std::string key = k.text().get();
    pugi::xml_node v = k.next_sibling();
    if (!v) return fail("key \"" + key + "\" has no value");
    if (auto it = numbers.find(key); it != numbers.end()) {
      if (!readNumber(v, *it->second)) return fail("key \"" + key + "\" needs a number");
    } else if (auto ct = colors.find(key); ct != colors.end()) {
      if (!readColor(v, *ct->second)) return fail("key \"" + key + "\" needs an array of 4 numbers");
    } else if (key == "maxParticles") {
      double d = 0;
      if (!readNumber(v, d) || d < 0 || d > 100000) return fail("maxParticles needs 0..100000");
      c.maxParticles = static_cast<int>(d);
    } else if (key == "blend") {
      std::string b = v.text().get();
      if (b == "additive")
        c.blend = Blend::Additive;
      else if (b == "normal")
        c.blend = Blend::Normal;
      else
        return fail("blend must be normal or additive");
    } else if (key == "shape") {
      c.shape = v.text().get();
    } else if (key == "texture") {
      c.texture = v.text().get();
    }
    // Unknown keys are left for later versions of the format.
  }
  if (c.emissionRate < 0 || c.emissionRate > 100000) return fail("emissionRate needs 0..100000");
  out = c;
  return true;
}

}  // namespace eng
