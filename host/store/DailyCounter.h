#pragma once

#include <cstdint>
#include <ctime>

namespace fairyday {

class SqliteStore;

// The day counter the desktop host keeps for the daily bonus. On the first launch of a new local
// calendar day `today` (yyyymmdd) it adds 1 to "DBCOUNT", except while "DBCOUNT" equals the bonus that
// is due, so a due bonus stays due until it is claimed. Once every bonus has been claimed ("ARRVAL"
// outside 0..6) nothing can fall due any more and "DBCOUNT" is left alone. Any day other than the last
// one seen counts as new, so a clock that once ran ahead does not freeze the counter. The last day
// seen is kept under "host.lastLaunchDay". Reads and writes form one transaction; throws StoreError.
// Returns whether "DBCOUNT" was increased.
bool advanceDailyCounter(SqliteStore& store, std::int32_t today);

// The local calendar date of `time` as yyyymmdd.
std::int32_t localDateNumber(std::time_t time);

}  // namespace fairyday
