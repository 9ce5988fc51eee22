#include "engine/core/EventLog.h"

#include <cmath>
#include <cstdio>

namespace eng {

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
  for (auto& l : listeners_) l(e);
  if (keep_) history_.push_back(std::move(e));
}

std::vector<Event> EventLog::named(const std::string& ev) const {
  std::vector<Event> out;
  for (const auto& e : history_)
    if (e.ev == ev) out.push_back(e);
  return out;
}

std::string jsonQuote(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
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
        if (c < 0x20) {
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
  if (d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", d);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string toJsonLine(const Event& e) {
  std::string out = "{\"t\":" + jsonNumber(e.t) + ",\"ev\":" + jsonQuote(e.ev);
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
