#pragma once

#include <cstdint>
#include <map>
#include <string>

// The text the browser keeps progress in: one "<value> <key>" line per key, sorted by key, with '%' and
// line breaks in keys written as %25, %0A and %0D.
std::string encodeProgress(const std::map<std::string, std::int32_t>& values);
// Throws std::runtime_error naming the first line that is not a value and a key.
std::map<std::string, std::int32_t> decodeProgress(const std::string& text);
