/*
 * Records events and turns them into lines of JSON. An emitted event is stamped with the clock,
 * shown to the listeners and then stored if history is kept; the typed readers on Event serve code
 * that inspects it afterwards. The JSON half is independent of the log: toJsonLine sends names and
 * string values through jsonQuote and doubles through jsonNumber, so those two hold the rules for
 * valid output.
 */
#include "engine/core/EventLog.h"

#include <cmath>
#include <cstdio>

namespace eng {

// With duplicate keys the first field wins. The pointer refers into `fields` and is good only
// while that vector is unchanged.
const FieldValue* Event::find(const std::string& key) const {
  for (const auto& f : fields)
    if (f.key == key) return &f.value;
  return nullptr;
}

std::string Event::str(const std::string& key) const {
  const FieldValue* v = find(key);
  if (v)
    if (auto s = std::get_if<std::string>(v)) return *s;
  return {};
}

// A field of another type reads as 0, just like an absent one; use find to tell these from a real
// 0.
double Event::num(const std::string& key) const {
  const FieldValue* v = find(key);
  if (v)
    if (auto d = std::get_if<double>(v)) return *d;
  return 0;
}

bool Event::flag(const std::string& key) const {
  const FieldValue* v = find(key);
  if (v)
    if (auto b = std::get_if<bool>(v)) return *b;
  return false;
}

void EventLog::emit(std::string ev, std::vector<EventField> fields) {
  Event e{now_ ? now_() : 0.0, std::move(ev), std::move(fields)};
  // Listeners run before the move into history; after it they would see an emptied event.
  for (auto& l : listeners_) l(e);
  if (keep_) history_.push_back(std::move(e));
}

std::vector<Event> EventLog::named(const std::string& ev) const {
  std::vector<Event> out;
  for (const auto& e : history_)
    if (e.ev == ev) out.push_back(e);
  return out;
}

namespace {

// The length of the well-formed UTF-8 character at `s[i]`, or 0 when the bytes there are not one
// (a stray continuation byte, a truncated or overlong sequence, a surrogate, beyond U+10FFFF).
std::size_t utf8Length(const std::string& s, std::size_t i) {
  // Reading past the end gives 0, which is no continuation byte, so a truncated sequence fails the
  // loop below without a length check.
  auto byte = [&](std::size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
  unsigned c = byte(0);
  std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
  if (n == 0 || c > 0xF4) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((byte(k) & 0xC0) != 0x80) return 0;
  unsigned second = byte(1);
  if (c == 0xE0 && second < 0xA0) return 0;   // overlong
  if (c == 0xED && second >= 0xA0) return 0;  // a surrogate
  if (c == 0xF0 && second < 0x90) return 0;   // overlong
  if (c == 0xF4 && second >= 0x90) return 0;  // beyond U+10FFFF
  return n;
}

}  // namespace

std::string jsonQuote(const std::string& s) {
  std::string out = "\"";
  for (std::size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      // Text from outside (a path, a file name) may be any bytes; the line stays valid JSON, with
      // U+FFFD for each byte that is not part of a character.
      std::size_t n = utf8Length(s, i);
      if (n == 0) {
        out += "\xEF\xBF\xBD";
        // Skipping a single byte keeps what follows: for E2 then 'A', E2 becomes U+FFFD and 'A' is
        // copied.
        ++i;
      } else {
        out.append(s, i, n);
        i += n;
      }
      continue;
    }
    ++i;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string jsonNumber(double d) {
  if (!std::isfinite(d)) return "null";
  // The bound keeps the cast within the range of long long.
  if (d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", d);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  // A small negative such as -0.00001 prints as "-0.0000" and is trimmed to "-0".
  return s == "-0" ? "0" : s;
}

std::string toJsonLine(const Event& e) {
  std::string out = "{\"t\":" + jsonNumber(e.t) + ",\"ev\":" + jsonQuote(e.ev);
  // Fields keep their order and duplicates are not merged. RawJson text goes in unchecked, so it
  // must already be valid JSON.
  for (const auto& f : e.fields) {
    out += "," + jsonQuote(f.key) + ":";
    std::visit(
        [&out](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::string>)
            out += jsonQuote(v);
          else if constexpr (std::is_same_v<T, double>)
            out += jsonNumber(v);
          else if constexpr (std::is_same_v<T, bool>)
            out += v ? "true" : "false";
          else
            out += v.text;
        },
        f.value);
  }
  return out + "}";
}

}  // namespace eng
