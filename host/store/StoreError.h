#pragma once

#include <stdexcept>
#include <string>

namespace fairyday {

// A progress store that cannot be opened, read or written; the message names the file and the cause.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace fairyday
