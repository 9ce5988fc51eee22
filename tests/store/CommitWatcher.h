#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

// A second, plain SQLite connection that sees every commit made by other connections: its
// data_version changes exactly when one of them commits a write.
class CommitWatcher {
 public:
  explicit CommitWatcher(const std::filesystem::path& path) {
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      sqlite3_close(raw);
      throw std::runtime_error("cannot watch " + path.string());
    }
    db_.reset(raw);
  }
  std::int64_t dataVersion() const {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_.get(), "PRAGMA data_version", -1, &statement, nullptr);
    sqlite3_step(statement);
    const std::int64_t version = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return version;
  }

 private:
  struct Close {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
  };
  std::unique_ptr<sqlite3, Close> db_;
};
