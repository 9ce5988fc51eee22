#include "engine/core/DecimalNumber.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The grammar is checked first, so strtod's extras (spaces, '+', hex, inf, nan) never pass.
bool decimal(std::string_view s) {
  std::size_t i = 0;
  auto digits = [&] {
    std::size_t start = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    return i - start;
  };
  if (i < s.size() && s[i] == '-') ++i;
  std::size_t whole = digits();
  std::size_t fraction = 0;
  if (i < s.size() && s[i] == '.') {
    ++i;
    fraction = digits();
  }
  if (whole + fraction == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == s.size();
}

}  // namespace

bool parseDecimal(std::string_view text, double& out) {
  if (!decimal(text)) return false;
  // The program never leaves the "C" locale, so the point is always '.'.
  const std::string copy(text);
  errno = 0;
  const double v = std::strtod(copy.c_str(), nullptr);
  if (errno == ERANGE || !std::isfinite(v)) return false;
  out = v;
  return true;
}

std::string decimalText(double value) {
  char buf[32];
  // Whole numbers as whole numbers: "36000", not "3.6e+04".
  if (std::trunc(value) == value && std::fabs(value) < 1e15) {
    std::snprintf(buf, sizeof buf, "%.0f", value);
    return buf;
  }
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, value);
    double back = 0;
    if (!parseDecimal(buf, back) || back == value) break;
  }
  return buf;
}

}  // namespace eng
