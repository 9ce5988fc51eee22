#pragma once

#include <stdexcept>
#include <string>

namespace fairyday {

// A progress store that cannot be opened, read or written; the message names the file and the cause.
class StoreError : public std::runtime_error {
 public:
  enum class Cause {
    Failed,    // the file cannot be used as asked
    Busy,      // another connection holds the write lock; the same call may work later
    Refused,   // the values asked for cannot be stored (a sum outside 32 bits, a stored value that is
               // not a 32-bit integer)
    Declined,  // a Take found less stored than it takes, or an Expect another value: nothing was
               // written, as asked
  };
  explicit StoreError(const std::string& message, Cause cause = Cause::Failed)
      : std::runtime_error(message), cause_(cause) {}
  Cause cause() const { return cause_; }

 private:
  Cause cause_;
};

}  // namespace fairyday
