/*
 * Runs the daily counter's decision inside one store update and returns the flag from its last
 * run.
 */
#include "store/DailyCounter.h"
#include "store/SqliteStore.h"

namespace fairyday {

bool advanceDailyCounter(SqliteStore& store, std::int32_t today) {
  bool counted = false;
  store.update([&](const SqliteStore::Reader& read) {
    DayLaunch launch = dailyCounterLaunch(read, today);
    counted = launch.counted;
    return launch.writes;
  });
  return counted;
}

}  // namespace fairyday
