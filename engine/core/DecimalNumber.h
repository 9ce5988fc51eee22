#pragma once

#include <string>
#include <string_view>

namespace eng {

// Reads the whole of `text` as a finite decimal number: an optional minus, digits with an optional
// point, an optional exponent; nothing before or after it. False for anything else, or out of range.
// (Also where std::from_chars has no floating-point form, as in the browser build's library.)
bool parseDecimal(std::string_view text, double& out);

// `value` as short a text as reads back as the same number: whole numbers in full, others in the
// fewest significant digits that do ("%.17g" at worst).
std::string decimalText(double value);

}  // namespace eng
