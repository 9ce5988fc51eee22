#pragma once

#include <stdexcept>

// A script that cannot be read or has a bad line; the message names the file and line.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
