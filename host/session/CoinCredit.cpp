/*
 * Makes a credit a transaction with one write and fits the two plain callbacks to the store's
 * outcome.
 */
#include "host/session/CoinCredit.h"

#include <utility>

void creditCoins(eng::KeyValueStore& store, const std::string& key, std::int32_t amount,
                 std::function<void()> credited, std::function<void(const std::string& reason)> failed) {
  eng::KeyValueStore::Outcome outcome;
  outcome.committed = [credited = std::move(credited)](const eng::KeyValueStore::Stored&) {
    // An empty `credited` is allowed and skipped.
    if (credited) credited();
  };
  outcome.lost = std::move(failed);
  store.commit({{eng::KeyValueStore::Write::Kind::AddExact, key, amount}}, std::move(outcome));
}
