#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fairyday {

// The progress store: integers under text keys in one table of an SQLite database in WAL mode, safe to
// share between the game and the store tool.
class SqliteStore final : public eng::KeyValueStore {
 public:
  // ReadOnly: an existing store that is only read; neither it nor its folder need be writable, and
  // nothing is created beside it.
  enum class OpenMode { Existing, CreateIfMissing, ReadOnly };
  using Entry = std::pair<std::string, std::int32_t>;
  using Writes = std::vector<Entry>;
  using Reader = std::function<std::optional<std::int32_t>(const std::string& key)>;
  using Decide = std::function<Writes(const Reader& read)>;

  // Throws StoreError when the file is missing (Existing, ReadOnly), is not a regular file, cannot be
  // read, is not a progress store or is damaged, or (unless ReadOnly) when it or its folder cannot be
  // written; such a file is left exactly as it was, with nothing new beside it. A file that is missing
  // (CreateIfMissing) or empty becomes a new store; new files and folders are created for the owner only.
  SqliteStore(const std::filesystem::path& path, OpenMode mode);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  // The game's side never throws: a failure goes to the error handler (standard error by default),
  // a failed read gives the default and a failed write leaves the store as it was.
  std::int32_t getInteger(const std::string& key, std::int32_t defaultValue) override;
  void setInteger(const std::string& key, std::int32_t value) override;
  std::int32_t moveInto(const std::string& from, const std::string& to) override;
  void setErrorHandler(std::function<void(const std::string& message)> handler);
  // How long a write waits for another connection's write lock before it fails as busy.
  void setBusyTimeout(std::chrono::milliseconds timeout);

  // These throw StoreError.
  std::optional<std::int32_t> find(const std::string& key);
  // Adds `delta` in one transaction and returns the new value; refuses a sum outside 32 bits or below
  // `lowest`.
  std::int32_t add(const std::string& key, std::int32_t delta,
                   std::int32_t lowest = std::numeric_limits<std::int32_t>::min());
  // Applies the writes as one transaction and returns the value each left. Throws StoreError with
  // cause Busy when the write lock stays taken for the busy timeout, Refused when a write refuses.
  Stored write(const Transaction& writes);
  // moveInto that throws instead of reporting; what does not fit in 32 bits stays under `from`.
  std::int32_t move(const std::string& from, const std::string& to);
  // Every key and value, sorted by key.
  std::vector<Entry> entries();
  // Applies the writes `decide` asks for from the values it reads, as one transaction that nothing can
  // interleave with. Writes equal to the stored values are dropped, and when none is left no write
  // transaction happens at all. `decide` may run twice and must depend only on what it reads.
  // Returns whether anything was written.
  bool update(const Decide& decide);

  // Write transactions this connection has committed, the creation of a new store included.
  std::uint64_t writeTransactionCount() const { return writeTransactions_; }
  bool isReadOnly() const;
  const std::filesystem::path& path() const { return path_; }

 protected:
  Stored commitWrites(const Transaction& writes, const Outcome& outcome) override;

 private:
  struct CloseDatabase {
    void operator()(sqlite3* db) const;
  };
  struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

  void openConnection(const std::string& name, int flags, bool createSchema);
  void close();
  Statement prepare(const char* sql) const;
  void execute(sqlite3_stmt* statement, const char* what);
  std::optional<std::int32_t> readValue(const std::string& key);
  Writes changedWrites(const Decide& decide);
  // `code` is the failed call's result (0: the connection's last one).
  [[noreturn]] void fail(const std::string& what, int code = 0) const;
  void report(const std::string& message) const;
  [[noreturn]] void malformed(const std::string& key) const;
  // Says once per key that a value reached the top of the 32-bit range and what became of the rest.
  void noteFull(const std::string& key, const std::string& rest);

  std::filesystem::path path_;
  std::unique_ptr<sqlite3, CloseDatabase> db_;
  Statement select_;
  Statement upsert_;
  Statement begin_;
  Statement beginImmediate_;
  Statement commit_;
  Statement rollback_;
  std::uint64_t writeTransactions_ = 0;
  std::function<void(const std::string&)> errorHandler_;
  std::set<std::string> full_;
  mutable std::set<std::string> said_;
};

}  // namespace fairyday
