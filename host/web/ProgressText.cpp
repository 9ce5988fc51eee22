/*
 * Turns a map of progress values into lines of text and back. The value stands first on its line,
 * so the first space is the separator and a key may itself contain spaces. Decoding is all or
 * nothing: the first bad line throws, and no partly filled map reaches the caller.
 */
#include "host/web/ProgressText.h"

#include <charconv>
#include <stdexcept>

namespace {

std::string escapeKey(const std::string& key) {
  std::string out;
  for (char c : key) {
    // The percent sign must be escaped too: a key holding the literal text "%0A" becomes "%250A"
    // and is not read back as a line break.
    if (c == '%')
      out += "%25";
    else if (c == '\n')
      out += "%0A";
    else if (c == '\r')
      out += "%0D";
    else if (c == '\0')
      out += "%00";
    else
      out += c;
  }
  return out;
}

bool unescapeKey(const std::string& text, std::string& key) {
  key.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Raw, they were not written here: a CR of a line end edited elsewhere, a NUL cut at.
    if (text[i] == '\r' || text[i] == '\0') return false;
    if (text[i] != '%') {
      key += text[i];
      continue;
    }
    // Near the end of the text this is shorter than two characters, matches no code and is
    // refused.
    const std::string code = text.substr(i + 1, 2);
    if (code == "25")
      key += '%';
    else if (code == "0A")
      key += '\n';
    else if (code == "0D")
      key += '\r';
    else if (code == "00")
      key += '\0';
    else
      return false;
    i += 2;
  }
  return true;
}

}  // namespace

std::string encodeProgress(const std::map<std::string, std::int32_t>& values) {
  std::string out;
  for (const auto& [key, value] : values) out += std::to_string(value) + " " + escapeKey(key) + "\n";
  return out;
}

std::map<std::string, std::int32_t> decodeProgress(const std::string& text) {
  std::map<std::string, std::int32_t> values;
  std::size_t start = 0;
  int lineNumber = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without its line break is still read.
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    const std::size_t space = line.find(' ');
    std::int32_t value = 0;
    std::string key;
    bool ok = space != std::string::npos && space > 0 && space + 1 < line.size();
    if (ok) {
      // The number must fill the whole stretch before the space: "12x key" stops early at the x,
      // and a value outside 32 bits sets ec.
      auto [next, ec] = std::from_chars(line.data(), line.data() + space, value);
      ok = ec == std::errc() && next == line.data() + space && unescapeKey(line.substr(space + 1), key);
    }
    if (!ok || values.count(key))
      throw std::runtime_error("line " + std::to_string(lineNumber) + " is not a value and a key");
    values[key] = value;
  }
  return values;
}
