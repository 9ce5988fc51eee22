/*
 * Reads a particle emitter from an XML property list into a ParticleConfig, checking each known
 * key before it is accepted. readParticleFile loads the text with a size limit, parses it, then
 * walks the key and value pairs, using tables that tie a key to the field it fills and the range
 * it allows. Values gather in a local config that reaches the caller only when the whole file
 * passes; the first error resets the caller's config to defaults and ends the reading.
 */
#include <cmath>
#include <fstream>
#include <map>
#include <pugixml.hpp>

#include "engine/assets/ParticleConfig.h"
#include "engine/core/DecimalNumber.h"

namespace eng {

namespace {

// The game's files are a few kilobytes; anything this big is not a particle file.
constexpr std::size_t kMaxFileBytes = 1 << 20;

// Both ends are allowed values.
struct Range {
  double min, max;
};

constexpr Range kSeconds{0, 3600};
constexpr Range kRate{0, 100000};
constexpr Range kSpeed{-100000, 100000};
constexpr Range kVariance{0, 100000};
constexpr Range kDegrees{-36000, 36000};
constexpr Range kDegreeVariance{0, 36000};
constexpr Range kPoints{-100000, 100000};
constexpr Range kSize{0, 4096};
constexpr Range kUnit{0, 1};

// Puts the limits into error messages, so the text follows the table when a range changes.
std::string rangeText(Range r) { return decimalText(r.min) + ".." + decimalText(r.max); }

// A finite decimal number taking the whole text (surrounding blanks allowed), or a flag.
bool readNumber(const pugi::xml_node& v, double& out) {
  std::string tag = v.name();
  // The comma stores the value and then returns true, so a true tag reads as 1 wherever a number
  // is expected.
  if (tag == "true") return out = 1, true;
  if (tag == "false") return out = 0, true;
  if (tag != "real" && tag != "integer") return false;
  std::string text = v.text().get();
  std::size_t first = text.find_first_not_of(" \t\r\n");
  std::size_t last = text.find_last_not_of(" \t\r\n");
  // Blank text has no first character to point at, so it fails before the pointers are formed.
  if (first == std::string::npos) return false;
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  if (*begin == '+') ++begin;
  return parseDecimal(std::string_view(begin, static_cast<std::size_t>(end - begin)), out);
}

bool readColor(const pugi::xml_node& v, ColorF& out) {
  if (std::string(v.name()) != "array") return false;
  // Starts from the colour already in out, so an array of three numbers keeps its alpha: 1 for
  // startColor and 0 for endColor by default.
  double c[4] = {out.r, out.g, out.b, out.a};
  int i = 0;
  for (auto e : v.children()) {
    // The count is tested first, which keeps a fifth element from being read past the end of c.
    if (i >= 4 || !readNumber(e, c[i]) || c[i] < kUnit.min || c[i] > kUnit.max) return false;
    ++i;
  }
  if (i < 3) return false;
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

bool readFile(const std::string& path, std::string& text, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return why = "cannot be read", false;
  // One byte over the limit is enough to tell that a file is too big without reading the rest of
  // it.
  text.resize(kMaxFileBytes + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets the end and fail flags, which is the normal case, so only
  // bad counts as an error; gcount then gives the real length.
  if (in.bad()) return why = "cannot be read", false;
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxFileBytes)
    return why = "larger than " + std::to_string(kMaxFileBytes) + " bytes", false;
  return true;
}

}  // namespace

bool readParticleFile(const std::string& path, ParticleConfig& out, std::string* error) {
  // Each failure leaves through here, which keeps the promise that out holds defaults after a
  // false return. The message is built only if the caller wants it.
  auto fail = [&](const std::string& why) {
    if (error) *error = path + ": " + why;
    out = ParticleConfig{};
    return false;
  };
  std::string text, why;
  if (!readFile(path, text, why)) return fail(why);
  pugi::xml_document doc;
  pugi::xml_parse_result res = doc.load_buffer(text.data(), text.size());
  if (!res) return fail(res.description());
  // A missing plist gives an empty node whose child is empty too, so one test covers both levels.
  pugi::xml_node dict = doc.child("plist").child("dict");
  if (!dict) return fail("no <plist><dict>");

  // Both tables below hold pointers into c, so it has to stay in place while they are in use.
  ParticleConfig c;
  struct Number {
    double* value;
    Range range;
  };
  std::map<std::string, Number> numbers = {
      {"emissionRate", {&c.emissionRate, kRate}},
      {"life", {&c.life, kSeconds}},
      {"lifeVariance", {&c.lifeVariance, kSeconds}},
      {"speed", {&c.speed, kSpeed}},
      {"speedVariance", {&c.speedVariance, kVariance}},
      {"angle", {&c.angle, kDegrees}},
      {"angleVariance", {&c.angleVariance, kDegreeVariance}},
      {"gravityX", {&c.gravity.x, kPoints}},
      {"gravityY", {&c.gravity.y, kPoints}},
      {"positionVarianceX", {&c.positionVariance.x, kVariance}},
      {"positionVarianceY", {&c.positionVariance.y, kVariance}},
      {"startSize", {&c.startSize, kSize}},
      {"startSizeVariance", {&c.startSizeVariance, kSize}},
      {"endSize", {&c.endSize, kSize}},
      {"endSizeVariance", {&c.endSizeVariance, kSize}},
      {"startSpin", {&c.startSpin, kDegrees}},
      {"startSpinVariance", {&c.startSpinVariance, kDegreeVariance}},
      {"endSpin", {&c.endSpin, kDegrees}},
      {"endSpinVariance", {&c.endSpinVariance, kDegreeVariance}},
  };
  std::map<std::string, ColorF*> colors = {{"startColor", &c.startColor},
                                           {"startColorVariance", &c.startColorVariance},
                                           {"endColor", &c.endColor},
                                           {"endColorVariance", &c.endColorVariance}};
  // Keys and values are siblings in the dict: the loop hops from key to key and takes the node
  // right after each as its value. A key given twice is read twice, and the later number wins.
  for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
    std::string key = k.text().get();
    pugi::xml_node v = k.next_sibling();
    if (!v) return fail("key \"" + key + "\" has no value");
    if (auto it = numbers.find(key); it != numbers.end()) {
      Range r = it->second.range;
      // Read into a local first, so the field changes only after the range test.
      double d = 0;
      if (!readNumber(v, d) || d < r.min || d > r.max)
        return fail("key \"" + key + "\" needs a number in " + rangeText(r));
      *it->second.value = d;
    } else if (auto ct = colors.find(key); ct != colors.end()) {
      if (!readColor(v, *ct->second))
        return fail("key \"" + key + "\" needs an array of 3 or 4 numbers in 0..1");
    } else if (key == "duration") {
      double d = 0;
      // -1 lies outside the range but is let through, as it means emission without end.
      if (!readNumber(v, d) || (d != -1 && (d < kSeconds.min || d > kSeconds.max)))
        return fail("key \"duration\" needs -1 or a number in " + rangeText(kSeconds));
      c.duration = d;
    } else if (key == "maxParticles") {
      double d = 0;
      // A fraction such as 50.5 differs from its floor and is refused. With the bounds checked as
      // well, the cast below loses nothing.
      if (!readNumber(v, d) || d < 0 || d > 100000 || d != std::floor(d))
        return fail("key \"maxParticles\" needs a whole number in 0..100000");
      c.maxParticles = static_cast<int>(d);
    } else if (key == "blend") {
      // The match is exact, so a capital letter or a stray blank makes the whole file fail.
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
  // Reached only when no key failed, so the caller never sees a half-filled config.
  out = c;
  return true;
}

}  // namespace eng
