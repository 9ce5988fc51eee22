#pragma once

#include <array>
#include <cstddef>

// When each daily bonus falls due: bonus N (the number already claimed, "ARRVAL") is due while the day
// counter ("DBCOUNT") holds kBonusSchedule[N]; the host's day counter stops there until it is claimed.
inline constexpr std::array<int, 7> kBonusSchedule = {0, 3, 4, 5, 6, 7, 8};

inline bool bonusDue(int claimed, int counter) {
  return claimed >= 0 && claimed < static_cast<int>(kBonusSchedule.size()) &&
         counter == kBonusSchedule[static_cast<std::size_t>(claimed)];
}
