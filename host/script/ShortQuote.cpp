/*
 * Shortens long words for messages, keeping at most 40 bytes and adding the full size.
 */
#include "host/script/ShortQuote.h"

namespace {
constexpr std::size_t kShownBytes = 40;
}

std::string shortPrefix(const std::string& word) {
  if (word.size() <= kShownBytes) return word;
  std::size_t end = kShownBytes;
  // Cut before a character, not inside one.
  while (end > 0 && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) --end;
  return word.substr(0, end) + "... (" + std::to_string(word.size()) + " bytes)";
}

std::string shortQuote(const std::string& word) {
  if (word.size() <= kShownBytes) return "'" + word + "'";
  std::string shown = shortPrefix(word);
  // Searched from the end, as the word itself may contain the same characters; the closing quote
  // goes before the added note.
  std::size_t dots = shown.rfind("... (");
  return "'" + shown.substr(0, dots) + "'" + shown.substr(dots);
}
