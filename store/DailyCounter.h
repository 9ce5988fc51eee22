#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class KeyValueStore;
}

namespace fairyday {

class SqliteStore;

// The day counter the hosts keep for the daily bonus. On the first launch of a new local calendar day
// `today` (yyyymmdd) it adds 1 to "DBCOUNT", except while "DBCOUNT" equals the bonus that is due, so a
// due bonus stays due until it is claimed. Once every bonus has been claimed ("ARRVAL" outside 0..6)
// nothing can fall due any more and "DBCOUNT" is left alone. A new day also sets the day's play time,
// "play_time", back to 0. Any day other than the last one seen counts
// as new, so a clock that once ran ahead does not freeze the counter. The last day seen is kept under
// "host.lastLaunchDay".
using DayReader = std::function<std::optional<std::int32_t>(const std::string& key)>;
using DayWrites = std::vector<std::pair<std::string, std::int32_t>>;

// What a launch on `today` writes, from the values `read` gives (none on a day already seen), and
// whether that increases "DBCOUNT".
struct DayLaunch {
  DayWrites writes;
  bool counted = false;
};
DayLaunch dailyCounterLaunch(const DayReader& read, std::int32_t today);

// Applies the launch to a store file: reads and writes form one transaction; throws StoreError.
// Returns whether "DBCOUNT" was increased.
bool advanceDailyCounter(SqliteStore& store, std::int32_t today);
// The same over any store, as one commit (a key never written reads as 0).
bool advanceDailyCounter(eng::KeyValueStore& store, std::int32_t today);

// The local calendar date of `time` as yyyymmdd.
std::int32_t localDateNumber(std::time_t time);

}  // namespace fairyday
