#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace eng {

// A value already written as JSON (objects and arrays of a `tree` event).
struct RawJson {
  std::string text;
  bool operator==(const RawJson&) const = default;
};

using FieldValue = std::variant<std::string, double, bool, RawJson>;

struct EventField {
  std::string key;
  FieldValue value;
};

// One observable thing the game asked of the platform, stamped with the game time.
struct Event {
  double t = 0;
  std::string ev;
  std::vector<EventField> fields;

  const FieldValue* find(const std::string& key) const;
  std::string str(const std::string& key) const;  // "" when absent or not a string
  double num(const std::string& key) const;       // 0 when absent or not a number
  bool flag(const std::string& key) const;
};

// Collects events in order and hands each to the listeners (the trace writer, tests).
class EventLog {
 public:
  using Listener = std::function<void(const Event&)>;

  void emit(std::string ev, std::vector<EventField> fields = {});
  void addListener(Listener l) { listeners_.push_back(std::move(l)); }
  void setClock(std::function<double()> now) { now_ = std::move(now); }
  void setKeepHistory(bool keep) { keep_ = keep; }

  const std::vector<Event>& history() const { return history_; }
  std::vector<Event> named(const std::string& ev) const;
  void clear() { history_.clear(); }

 private:
  std::vector<Listener> listeners_;
  std::vector<Event> history_;
  std::function<double()> now_;
  bool keep_ = true;
};

// Writes one event as a JSON object on one line: {"t":1.25,"ev":"sound","file":"m_click.mp3"}.
std::string toJsonLine(const Event& e);
std::string jsonQuote(const std::string& s);
// A number as the trace writes it: integers plainly, others with at most four decimals.
std::string jsonNumber(double d);

}  // namespace eng
