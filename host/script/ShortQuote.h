#pragma once

#include <string>

// A word from outside (a flag, a flag's value, a script's word) as an error message shows it: only
// its start when it is long, so a huge word does not flood the message.
std::string shortPrefix(const std::string& word);
// The same in single quotes.
std::string shortQuote(const std::string& word);
