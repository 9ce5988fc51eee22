#pragma once

#include <cstdint>
#include <map>
#include <string>

// The text the browser keeps progress in: one "<value> <key>" line per key, sorted by key, with '%',
// line breaks and NUL in keys written as %25, %0A, %0D and %00 (the page hands the text on as a C string).
std::string encodeProgress(const std::map<std::string, std::int32_t>& values);
// Throws std::runtime_error naming the first line that is not a value and a key; a raw CR or NUL in a
// line is refused, never read as part of a key.
std::map<std::string, std::int32_t> decodeProgress(const std::string& text);
