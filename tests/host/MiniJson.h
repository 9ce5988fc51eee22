/*
 * Parses one JSON text into a tree of Json values by recursive descent. The entry point calls
 * `value`, which looks at the first character and hands over to the string reader or calls itself
 * for nested items. All helpers share one position by reference and leave it just behind what they
 * consumed, so each step starts where the last one stopped. Malformed text ends in a
 * std::runtime_error that quotes the input.
 */
#pragma once

// Just enough JSON to read trace lines back in tests: objects, arrays, strings, numbers, booleans, null.

#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace test {

// One struct serves for every kind of value. `type` tells which of the other members holds the
// content; the rest keep their defaults.
struct Json {
  enum class Type { Null, Bool, Number, String, Array, Object } type = Type::Null;
  bool b = false;
  double n = 0;
  std::string s;
  std::vector<Json> items;
  std::map<std::string, Json> fields;

  bool has(const std::string& key) const { return fields.count(key) != 0; }
  // A missing key throws instead of adding an empty field as std::map's own operator would, so a
  // test fails with the key's name.
  const Json& operator[](const std::string& key) const {
    auto it = fields.find(key);
    if (it == fields.end()) throw std::runtime_error("no field " + key);
    return it->second;
  }
  // An index past the end throws std::out_of_range.
  const Json& operator[](std::size_t i) const { return items.at(i); }

  static Json parse(const std::string& text) {
    std::size_t pos = 0;
    Json v = value(text, pos);
    skip(text, pos);
    // The text must hold exactly one value: "1 2" stops after the 1 and is refused here, while
    // trailing white space is fine.
    if (pos != text.size()) throw std::runtime_error("trailing characters in " + text);
    return v;
  }

 private:
  static void skip(const std::string& t, std::size_t& p) {
    while (p < t.size() && (t[p] == ' ' || t[p] == '\n' || t[p] == '\r' || t[p] == '\t')) ++p;
  }
  // Skips white space before looking, then steps over the character it was asked for.
  static void expect(const std::string& t, std::size_t& p, char c) {
    skip(t, p);
    if (p >= t.size() || t[p] != c) throw std::runtime_error(std::string("expected ") + c + " in " + t);
    ++p;
  }
  static std::string string(const std::string& t, std::size_t& p) {
    expect(t, p, '"');
    std::string out;
    while (p < t.size() && t[p] != '"') {
      if (t[p] == '\\') {
        ++p;
        if (p >= t.size()) break;
        char e = t[p++];
        switch (e) {
          case 'n':
            out += '\n';
            break;
          case 't':
            out += '\t';
            break;
          case 'r':
            out += '\r';
            break;
          case 'u':
            out += static_cast<char>(std::strtol(t.substr(p, 4).c_str(), nullptr, 16));
            p += 4;
            break;
          // The quote, the backslash and the slash stand for themselves after a backslash.
          default:
            out += e;
        }
      } else {
        out += t[p++];
      }
    }
    // A text that ends inside a string leaves the loop too, and is refused here.
    expect(t, p, '"');
    return out;
  }
  static Json value(const std::string& t, std::size_t& p) {
    skip(t, p);
    if (p >= t.size()) throw std::runtime_error("unexpected end of " + t);
    Json v;
    char c = t[p];
    if (c == '{') {
      v.type = Type::Object;
      ++p;
      skip(t, p);
      // Returns early for an empty object, since the loop below expects a key first.
      if (t[p] == '}') return ++p, v;
      for (;;) {
        std::string key = string(t, p);
        expect(t, p, ':');
        // If a key occurs twice, the later value replaces the earlier one.
        v.fields[key] = value(t, p);
        skip(t, p);
        // At the end of the text t[p] is the null character, so an unfinished object is neither a
        // comma nor a closing brace and makes `expect` throw.
        if (t[p] == ',') {
          ++p;
          continue;
        }
        expect(t, p, '}');
        return v;
      }
    }
    if (c == '[') {
      v.type = Type::Array;
      ++p;
      skip(t, p);
      if (t[p] == ']') return ++p, v;
      for (;;) {
        v.items.push_back(value(t, p));
        skip(t, p);
        if (t[p] == ',') {
          ++p;
          continue;
        }
        expect(t, p, ']');
        return v;
      }
    }
    if (c == '"') {
      v.type = Type::String;
      v.s = string(t, p);
      return v;
    }
    // The comma expressions step over the word, set the value and return it in one go. False and
    // null need less because the defaults already fit.
    if (t.compare(p, 4, "true") == 0) return p += 4, v.type = Type::Bool, v.b = true, v;
    if (t.compare(p, 5, "false") == 0) return p += 5, v.type = Type::Bool, v;
    if (t.compare(p, 4, "null") == 0) return p += 4, v;
    char* end = nullptr;
    v.n = std::strtod(t.c_str() + p, &end);
    // If strtod consumed nothing, this is not a number either, and going on would leave the
    // position where it was.
    if (end == t.c_str() + p) throw std::runtime_error("bad value in " + t);
    p = static_cast<std::size_t>(end - t.c_str());
    v.type = Type::Number;
    return v;
  }
};

}  // namespace test
