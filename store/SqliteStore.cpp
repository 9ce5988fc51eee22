#include "store/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <sstream>

#include "store/StoreError.h"

namespace fairyday {

namespace {

// Holds for the checking connection and, until setBusyTimeout() changes it, for the lasting one.
constexpr int kBusyTimeoutMs = 2000;

// SQLite keeps a table's definition in its schema as "CREATE TABLE " and this text.
constexpr const char* kProgressTable =
    "progress ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value INTEGER NOT NULL CHECK (typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647)"
    ") WITHOUT ROWID";

std::string quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

std::string unreadable(const std::filesystem::path& path, const std::string& reason) {
  return "store " + quoted(path) + " is not a readable progress store: " + reason;
}

// Reads errno, so it belongs right after the call that failed.
std::string systemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Why SQLite could not use a file that is not damaged, from the failed call's code and the error of the
// system call under it: a full disk or a read-only medium is not a bad store.
std::string causeOf(const std::filesystem::path& path, sqlite3* db, int code) {
  // Extended result codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517,
  // and 517 & 0xff is 5, SQLITE_BUSY.
  const int primary = code & 0xff;
  struct statvfs medium {};
  const bool readOnlyMedium = ::statvfs(path.c_str(), &medium) == 0 && (medium.f_flag & ST_RDONLY) != 0;
  const int system = db ? sqlite3_system_errno(db) : 0;
  const std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  const std::string because = system ? std::string(" (") + std::strerror(system) + ")" : "";
  // The order decides the wording: a SQLITE_READONLY met on a read-only medium is put down to the
  // medium, and only one without a known system cause reaches the general message.
  if (primary == SQLITE_FULL || system == ENOSPC || system == EDQUOT) return "the disk is full" + because;
  if (system == EROFS || readOnlyMedium) return "it is on a read-only medium";
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return "another program holds it locked";
  if (system == EACCES || system == EPERM) return "it may not be opened" + because;
  if (primary == SQLITE_READONLY) return "it cannot be written: " + detail;
  return detail + because;
}

std::string unusable(const std::filesystem::path& path, const std::string& cause) {
  return "store " + quoted(path) + " cannot be used: " + cause;
}

// Closes the descriptor on every way out, the throws of inspectFile() included. The negative
// result of a failed open may be held too and is not closed.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

std::optional<std::uintmax_t> fileSize(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return static_cast<std::uintmax_t>(info.st_size);
}

// Appends to the whole name instead of replacing the extension, as SQLite does for its side files:
// "a.db" gives "a.db-wal".
std::filesystem::path sibling(const std::filesystem::path& path, const char* suffix) {
  return std::filesystem::path(path.string() + suffix);
}

// Folders are created for the owner only, like the file.
void createParentFolders(const std::filesystem::path& path) {
  // Grows by one part per turn, so /a/b/store makes /a and then /a/b. A folder that exists
  // already, or that another process makes meanwhile, gives EEXIST and is accepted.
  std::filesystem::path folder;
  for (const auto& part : path.parent_path()) {
    folder /= part;
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      throw StoreError("cannot create the store " + quoted(path) + ": " + systemError(folder.c_str()));
    }
  }
}

enum class FileState { Missing, Empty, Database };

// Takes at most four bytes, as more would push the first ones out of the result. The bytes 0x10
// 0x00 give (0x10 << 8) | 0 = 4096.
std::uint32_t bigEndian(const unsigned char* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
  return value;
}

std::string kindOfFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "another kind of file";
}

// Looks at the file without SQLite, so nothing is created beside a file that is not a database. It is
// opened without blocking: a named pipe would wait for a writer for ever.
FileState inspectFile(const std::filesystem::path& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) {
    const int why = errno;
    struct stat link {};
    if (why == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      std::error_code ignored;
      throw StoreError(unusable(path, "it is a symlink to \"" +
                                          std::filesystem::read_symlink(path, ignored).string() +
                                          "\", which does not exist"));
    }
    if (why == ENOENT) return FileState::Missing;
    errno = why;
    throw StoreError(unreadable(path, systemError("cannot open it")));
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) throw StoreError(unreadable(path, systemError("cannot examine it")));
  if (!S_ISREG(info.st_mode))
    throw StoreError(unreadable(path, "it is " + kindOfFile(info.st_mode) + ", not a regular file"));
  const auto size = static_cast<std::uintmax_t>(info.st_size);
  const auto walSize = fileSize(sibling(path, "-wal"));
  if (size == 0) {
    // A new store keeps its first pages in the main file, so data in a log beside an empty file is
    // something else's.
    if (walSize && *walSize > 0) throw StoreError(unreadable(path, "it is empty but its -wal file is not"));
    return FileState::Empty;
  }
  std::array<unsigned char, 100> header{};
  const ssize_t got = ::pread(file.get(), header.data(), header.size(), 0);
  if (got < 0) throw StoreError(unreadable(path, systemError("cannot read it")));
  static constexpr char kMagic[] = "SQLite format 3";
  if (static_cast<std::size_t>(got) < header.size() ||
      std::memcmp(header.data(), kMagic, sizeof kMagic) != 0) {
    throw StoreError(unreadable(path, "file is not a database"));
  }
  std::uint32_t pageSize = bigEndian(&header[16], 2);
  if (pageSize == 1) pageSize = 65536;
  if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) {
    throw StoreError(unreadable(path, "database header is damaged"));
  }
  // Without a log beside it the main file holds the whole database, so it must hold every page the
  // header counts (SQLite itself would read missing bytes of the last page as zeros).
  if (!walSize || *walSize == 0) {
    const std::uint32_t pageCount = bigEndian(&header[28], 4);
    const bool countValid = pageCount != 0 && std::memcmp(&header[24], &header[92], 4) == 0;
    if (size % pageSize != 0 || (countValid && size < std::uintmax_t{pageCount} * pageSize)) {
      throw StoreError(unreadable(path, "database is truncated"));
    }
  }
  return FileState::Database;
}

// A store that will be written needs the file and its folder writable (SQLite makes its -wal and -shm
// files there), or it would take every write only to lose it; checked before SQLite creates anything.
void requireWritable(const std::filesystem::path& path) {
  for (const auto& [target, what] : {std::pair{path, "it"}, std::pair{path.parent_path(), "its folder"}}) {
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0) continue;
    if (errno == EROFS) throw StoreError(unusable(path, "it is on a read-only medium"));
    throw StoreError(
        unusable(path, std::string(what) + " may not be written (" + std::strerror(errno) + ")"));
  }
}

// The file as a "file:" URI that SQLite reads without locks and without files beside it. Only for a
// store without a log: no connection has it open, so nothing can change it meanwhile.
std::string immutableUri(const std::filesystem::path& path) {
  std::string uri = "file:";
  for (const unsigned char c : path.string()) {
    if (std::isalnum(c) || std::strchr("/-._~", c)) {
      uri += static_cast<char>(c);
    } else {
      std::array<char, 4> hex{};
      std::snprintf(hex.data(), hex.size(), "%%%02X", c);
      uri += hex.data();
    }
  }
  return uri + "?immutable=1";
}

// Opening a database in WAL mode creates its -wal and -shm files even to read it; after a failed open
// those that this open created are removed again, the log only while it is still empty.
class SideFileGuard {
 public:
  explicit SideFileGuard(const std::filesystem::path& path)
      : wal_(sibling(path, "-wal")),
        shm_(sibling(path, "-shm")),
        walExisted_(fileSize(wal_).has_value()),
        shmExisted_(fileSize(shm_).has_value()) {}
  void removeCreated() const {
    // A log that was there before may belong to another connection, so neither file is touched.
    if (walExisted_) return;
    const auto walSize = fileSize(wal_);
    // A log with data may hold commits, and then the -shm file beside it stays as well. A log that
    // is already gone does not stop the removal.
    if (walSize && *walSize != 0) return;
    ::unlink(wal_.c_str());
    if (!shmExisted_) ::unlink(shm_.c_str());
  }

 private:
  // The paths are declared before the two flags, because members are initialised in that order and
  // the flags are computed from the paths.
  std::filesystem::path wal_;
  std::filesystem::path shm_;
  bool walExisted_;
  bool shmExisted_;
};

// NeedsRecovery comes only from the read-only pass; with `recover` set, the same failure is
// handled as an ordinary one.
enum class Contents { Empty, Progress, NeedsRecovery };

// What a value of SQLite's storage class is, in words.
std::string kindOf(const std::string& storageClass) {
  if (storageClass == "real") return "a real number";
  if (storageClass == "blob") return "a blob";
  if (storageClass == "null") return "null";
  return storageClass;
}

// Checks an existing database through a read-only connection, which cannot change the file, unless
// `recover` asks for SQLite's own recovery of a transaction that a killed writer left half done.
// `immutable`: read through immutableUri().
Contents checkDatabase(const std::filesystem::path& path, bool recover, bool immutable) {
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(immutable ? immutableUri(path).c_str() : path.c_str(), &raw,
                                     (recover ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) |
                                         SQLITE_OPEN_EXRESCODE | (immutable ? SQLITE_OPEN_URI : 0),
                                     nullptr);
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
  auto failed = [&](const std::string& reason) {
    db.reset();
    return StoreError(unreadable(path, reason));
  };
  // Not damage: the file is fine but cannot be used here and now.
  auto notUsable = [&](int code) {
    const std::string cause = causeOf(path, db.get(), code);
    const int primary = code & 0xff;
    db.reset();
    return StoreError(unusable(path, cause), primary == SQLITE_BUSY || primary == SQLITE_LOCKED
                                                 ? StoreError::Cause::Busy
                                                 : StoreError::Cause::Failed);
  };
  if (opened != SQLITE_OK) throw notUsable(opened);
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  auto isDamage = [](int code) {
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT;
  };
  struct NeedsRecovery {};
  auto rows = [&](const char* sql) {
    std::vector<std::vector<std::string>> result;
    sqlite3_stmt* rawStatement = nullptr;
    int code = sqlite3_prepare_v2(db.get(), sql, -1, &rawStatement, nullptr);
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(rawStatement, sqlite3_finalize);
    while (code == SQLITE_OK || code == SQLITE_ROW) {
      code = sqlite3_step(statement.get());
      if (code != SQLITE_ROW) break;
      auto& row = result.emplace_back();
      for (int column = 0; column < sqlite3_column_count(statement.get()); ++column) {
        const auto* text = sqlite3_column_text(statement.get(), column);
        row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
      }
    }
    if (code != SQLITE_DONE) {
      if ((code & 0xff) == SQLITE_READONLY && !recover) {
        statement.reset();
        db.reset();
        throw NeedsRecovery{};
      }
      statement.reset();
      if (!isDamage(code)) throw notUsable(code);
      throw failed(sqlite3_errmsg(db.get()));
    }
    return result;
  };
  std::vector<std::vector<std::string>> check;
  try {
    check = rows("PRAGMA quick_check(3)");
  } catch (const NeedsRecovery&) {
    return Contents::NeedsRecovery;
  }
  if (check.empty() || check.front().empty() || check.front().front() != "ok") {
    // Findings come a line each, some under a heading line ("*** in database main ***").
    std::string findings;
    for (const auto& row : check) {
      std::istringstream lines(row.empty() ? "" : row.front());
      for (std::string line; std::getline(lines, line);)
        if (!line.empty() && !line.starts_with("*** ")) findings += (findings.empty() ? "" : "; ") + line;
    }
    throw failed(findings.empty() ? "database is damaged" : "database is damaged (" + findings + ")");
  }
  const auto schema = rows("SELECT type, name, sql FROM sqlite_schema");
  if (schema.empty()) return Contents::Empty;
  // The whole schema is compared: a table without the value check could hold values the game cannot read.
  const auto progress = std::find_if(schema.begin(), schema.end(), [](const auto& row) {
    return row.size() == 3 && row[0] == "table" && row[1] == "progress";
  });
  const auto columns = rows("SELECT name, pk FROM pragma_table_info('progress') ORDER BY cid");
  const std::vector<std::vector<std::string>> expected{{"key", "1"}, {"value", "0"}};
  const char* mismatch = nullptr;
  if (progress == schema.end()) {
    mismatch = "database holds other data and no progress table";
  } else if (columns != expected) {
    mismatch = "its progress table has other columns";
  } else if ((*progress)[2] != std::string("CREATE TABLE ") + kProgressTable) {
    mismatch = "its progress table is defined differently";
  } else if (schema.size() != 1) {
    mismatch = "database holds other data besides its progress table";
  }
  if (mismatch) throw failed(mismatch);
  // A value put in past the value check (with the checks switched off) would fail every later write
  // that reads it, so the store is refused here, before the game plays on it.
  const auto hostile = rows(
      "SELECT key, typeof(key), typeof(value), value FROM progress WHERE typeof(key) != 'text' OR"
      " typeof(value) != 'integer' OR value NOT BETWEEN -2147483648 AND 2147483647 LIMIT 1");
  if (!hostile.empty()) {
    const auto& row = hostile.front();
    if (row[1] != "text") throw failed("a key is " + kindOf(row[1]) + ", not text");
    const std::string under = "the value under \"" + row[0] + "\"";
    if (row[2] == "integer") throw failed(under + " (" + row[3] + ") is outside the 32-bit range");
    throw failed(under + " is " + kindOf(row[2]) + ", not a 32-bit integer");
  }
  return Contents::Progress;
}

}  // namespace

void SqliteStore::CloseDatabase::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqliteStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqliteStore::SqliteStore(const std::filesystem::path& path, OpenMode mode)
    : path_(std::filesystem::absolute(path)) {
  // An absolute path cannot be taken for a "file:" URI.
  FileState state = inspectFile(path_);
  if (state == FileState::Missing) {
    if (mode != OpenMode::CreateIfMissing) throw StoreError("store " + quoted(path_) + " does not exist");
    createParentFolders(path_);
    FileDescriptor created(::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (created.get() < 0 && errno != EEXIST) {
      throw StoreError("cannot create the store " + quoted(path_) + ": " + std::strerror(errno));
    }
    // Someone else may have created it meanwhile; look again.
    state = inspectFile(path_);
    if (state == FileState::Missing)
      throw StoreError("store " + quoted(path_) + " vanished while being created");
  }
  const bool readOnly = mode == OpenMode::ReadOnly;
  if (!readOnly) requireWritable(path_);
  // Read alone, a store without a log is read as it lies, so that nothing is made beside it.
  const bool immutable = readOnly && !fileSize(sibling(path_, "-wal"));
  SideFileGuard sideFiles(path_);
  try {
    bool empty = state == FileState::Empty;
    if (state == FileState::Database) {
      Contents contents = checkDatabase(path_, false, immutable);
      if (contents == Contents::NeedsRecovery) contents = checkDatabase(path_, true, false);
      empty = contents == Contents::Empty;
    }
    if (readOnly && empty) {
      // Nothing stored yet: an empty store in memory answers for it.
      openConnection(":memory:", SQLITE_OPEN_READWRITE, true);
    } else if (readOnly) {
      openConnection(immutable ? immutableUri(path_) : path_.string(),
                     SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0), false);
    } else {
      // No SQLITE_OPEN_CREATE: the file exists by now, created with the owner-only mode.
      openConnection(path_.string(), SQLITE_OPEN_READWRITE, empty);
    }
  } catch (const StoreError& error) {
    // What this attempt made beside the file goes with it (a damaged file, a full disk), unless
    // another program holds the file: then those files are its own.
    close();
    if (error.cause() != StoreError::Cause::Busy) sideFiles.removeCreated();
    throw;
  }
}

void SqliteStore::close() {
  for (Statement* statement : {&select_, &upsert_, &begin_, &beginImmediate_, &commit_, &rollback_})
    statement->reset();
  db_.reset();
}

// Members are destroyed in reverse order, so the statements, declared after db_, are finalised
// before the connection is closed.
SqliteStore::~SqliteStore() = default;

void SqliteStore::openConnection(const std::string& name, int flags, bool createSchema) {
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(name.c_str(), &raw, flags | SQLITE_OPEN_EXRESCODE, nullptr);
  db_.reset(raw);
  if (opened != SQLITE_OK) throw StoreError(unusable(path_, causeOf(path_, raw, opened)));
  sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
  // WAL with synchronous=NORMAL: a commit is in the log before COMMIT returns, so it survives the
  // process being killed at any moment; only a power cut can lose the last few commits.
  for (const char* pragma : {"PRAGMA synchronous = NORMAL", "PRAGMA journal_size_limit = 1048576"}) {
    if (sqlite3_exec(db_.get(), pragma, nullptr, nullptr, nullptr) != SQLITE_OK) fail(pragma);
  }
  if (!isReadOnly()) {
    Statement journalMode = prepare("PRAGMA journal_mode = WAL");
    const int code = sqlite3_step(journalMode.get());
    const auto* mode = code == SQLITE_ROW ? sqlite3_column_text(journalMode.get(), 0) : nullptr;
    if (!mode || std::strcmp(reinterpret_cast<const char*>(mode), "wal") != 0) fail("cannot switch to WAL");
  }
  begin_ = prepare("BEGIN");
  beginImmediate_ = prepare("BEGIN IMMEDIATE");
  commit_ = prepare("COMMIT");
  rollback_ = prepare("ROLLBACK");
  if (createSchema) {
    execute(beginImmediate_.get(), "cannot start a transaction");
    const std::string create = std::string("CREATE TABLE IF NOT EXISTS ") + kProgressTable;
    if (sqlite3_exec(db_.get(), create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
      const std::string message = sqlite3_errmsg(db_.get());
      execute(rollback_.get(), "cannot roll back");
      throw StoreError("cannot create the store " + quoted(path_) + ": " + message);
    }
    execute(commit_.get(), "cannot commit");
    ++writeTransactions_;
  }
  select_ = prepare("SELECT value FROM progress WHERE key = ?1");
  upsert_ = prepare(
      "INSERT INTO progress (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
      "excluded.value");
}

SqliteStore::Statement SqliteStore::prepare(const char* sql) const {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
    fail(std::string("cannot prepare ") + sql);
  }
  return Statement(statement);
}

// One step is enough for statements that return no rows. The reset comes before the check, so a
// statement that failed can be run again.
void SqliteStore::execute(sqlite3_stmt* statement, const char* what) {
  const int code = sqlite3_step(statement);
  sqlite3_reset(statement);
  if (code != SQLITE_DONE && code != SQLITE_ROW) fail(what, code);
}

void SqliteStore::fail(const std::string& what, int code) const {
  const int primary = (code != 0 ? code : sqlite3_errcode(db_.get())) & 0xff;
  // Busy is kept apart from other failures so that a caller can tell a write worth another try.
  const bool busy = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
  throw StoreError(
      "store " + quoted(path_) + ": " + what + ": " +
          (busy ? std::string(sqlite3_errmsg(db_.get())) : causeOf(path_, db_.get(), code ? code : primary)),
      busy ? StoreError::Cause::Busy : StoreError::Cause::Failed);
}

void SqliteStore::malformed(const std::string& key) const {
  // Put in by another program since the store was opened; trying again cannot help.
  throw StoreError("store " + quoted(path_) + ": the value under \"" + key + "\" is not a 32-bit integer",
                   StoreError::Cause::Refused);
}

void SqliteStore::report(const std::string& message) const {
  // The same failure met again on every frame is said once.
  if (!said_.insert(message).second) return;
  if (errorHandler_) {
    errorHandler_(message);
  } else {
    std::cerr << message << '\n';
  }
}

void SqliteStore::setErrorHandler(std::function<void(const std::string& message)> handler) {
  errorHandler_ = std::move(handler);
}

// Replaces the wait set in openConnection(); zero or less makes SQLite fail at once instead of
// waiting.
void SqliteStore::setBusyTimeout(std::chrono::milliseconds timeout) {
  sqlite3_busy_timeout(db_.get(), static_cast<int>(timeout.count()));
}

bool SqliteStore::isReadOnly() const { return sqlite3_db_readonly(db_.get(), "main") == 1; }

// Inside a transaction this reads that transaction's state, otherwise the latest commit. A key
// without a row gives nullopt, which leaves the default to the caller.
std::optional<std::int32_t> SqliteStore::readValue(const std::string& key) {
  sqlite3_stmt* statement = select_.get();
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  const int code = sqlite3_step(statement);
  std::optional<std::int32_t> value;
  bool malformed = false;
  if (code == SQLITE_ROW) {
    const sqlite3_int64 stored = sqlite3_column_int64(statement, 0);
    malformed = sqlite3_column_type(statement, 0) != SQLITE_INTEGER ||
                stored < std::numeric_limits<std::int32_t>::min() ||
                stored > std::numeric_limits<std::int32_t>::max();
    // The cast may wrap, 2147483648 to -2147483648 for instance, but `malformed` is set then and
    // the throw below keeps the value from being returned.
    value = static_cast<std::int32_t>(stored);
  }
  // Done before either throw: a select left unfinished would hold its read transaction open, and
  // its parameters could not be bound again.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (code != SQLITE_ROW && code != SQLITE_DONE) fail("cannot read \"" + key + "\"", code);
  if (malformed) this->malformed(key);
  return value;
}

std::optional<std::int32_t> SqliteStore::find(const std::string& key) { return readValue(key); }

// Keeps the last value asked for each key, then drops those already stored. With a = 1 and b = 2
// stored, asking for a = 1, b = 2, a = 3 gives `last` as a = 3, b = 2 and leaves only a = 3.
SqliteStore::Writes SqliteStore::changedWrites(const Decide& decide) {
  const Writes asked = decide([this](const std::string& key) { return readValue(key); });
  Writes last;
  for (const auto& [key, value] : asked) {
    // A named copy of the binding: clang 14 cannot capture structured bindings.
    const std::string& name = key;
    auto same =
        std::find_if(last.begin(), last.end(), [&](const Entry& entry) { return entry.first == name; });
    if (same == last.end()) {
      last.emplace_back(key, value);
    } else {
      same->second = value;
    }
  }
  Writes changed;
  for (const auto& entry : last) {
    // A missing key reads as nullopt, which equals no integer, so a 0 for a new key still counts
    // as a change.
    if (readValue(entry.first) != entry.second) changed.push_back(entry);
  }
  return changed;
}

namespace {

// Ends the transaction with ROLLBACK unless it was committed.
class TransactionGuard {
 public:
  explicit TransactionGuard(sqlite3_stmt* rollback) : rollback_(rollback) {}
  ~TransactionGuard() {
    if (rollback_) {
      // The result is ignored: this may run while an exception is passing, and after some errors
      // SQLite has already rolled back, which makes ROLLBACK fail harmlessly.
      sqlite3_step(rollback_);
      sqlite3_reset(rollback_);
    }
  }
  TransactionGuard(const TransactionGuard&) = delete;
  TransactionGuard& operator=(const TransactionGuard&) = delete;
  void dismiss() { rollback_ = nullptr; }

 private:
  sqlite3_stmt* rollback_;
};

}  // namespace

bool SqliteStore::update(const Decide& decide) {
  // A look first without the write lock: most calls, such as a poll with nothing pending, change nothing.
  {
    // A plain BEGIN takes no write lock, and the reads that follow share one snapshot.
    execute(begin_.get(), "cannot start a transaction");
    TransactionGuard guard(rollback_.get());
    // Only whether there is something to write is kept from this run; the values are worked out
    // again under the lock.
    const bool nothing = changedWrites(decide).empty();
    execute(commit_.get(), "cannot end a read");
    guard.dismiss();
    if (nothing) return false;
  }
  // Another connection may have committed since the look above, so the decision is made again once
  // the lock keeps other writers out. If an add of 1 first saw 5 and another writer then stored 7,
  // this run gives 8, not 6.
  execute(beginImmediate_.get(), "cannot start a write transaction");
  TransactionGuard guard(rollback_.get());
  const Writes writes = changedWrites(decide);
  if (!writes.empty()) {
    for (const auto& [key, value] : writes) {
      sqlite3_stmt* statement = upsert_.get();
      sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int64(statement, 2, value);
      const int code = sqlite3_step(statement);
      sqlite3_reset(statement);
      sqlite3_clear_bindings(statement);
      if (code != SQLITE_DONE) fail("cannot write \"" + key + "\"", code);
    }
  }
  // Also run when the second decision asks for nothing, to end the transaction and release the
  // lock. If it fails, the guard is still armed and rolls back.
  execute(commit_.get(), "cannot commit");
  guard.dismiss();
  if (writes.empty()) return false;
  ++writeTransactions_;
  return true;
}

std::int32_t SqliteStore::add(const std::string& key, std::int32_t delta, std::int32_t lowest) {
  std::int32_t result = 0;
  update([&](const Reader& read) {
    // A missing key counts as 0. The sum is taken in 64 bits so that 2147483647 + 1 shows as
    // 2147483648 and is refused instead of wrapping.
    const std::int64_t sum = std::int64_t{read(key).value_or(0)} + delta;
    if (sum < std::numeric_limits<std::int32_t>::min() || sum > std::numeric_limits<std::int32_t>::max()) {
      throw StoreError("adding " + std::to_string(delta) + " to \"" + key + "\" would leave the 32-bit range",
                       StoreError::Cause::Refused);
    }
    // The limit holds only for a decrease: with `lowest` 0 and -5 stored, adding 2 is accepted and
    // gives -3, while adding -1 is refused.
    if (sum < lowest && delta < 0) {
      throw StoreError("adding " + std::to_string(delta) + " to \"" + key + "\" would take it below " +
                           std::to_string(lowest),
                       StoreError::Cause::Refused);
    }
    result = static_cast<std::int32_t>(sum);
    // A zero delta returns the current value and does not create a missing key.
    return delta == 0 ? Writes{} : Writes{{key, result}};
  });
  return result;
}

std::vector<SqliteStore::Entry> SqliteStore::entries() {
  Statement statement = prepare("SELECT key, value FROM progress ORDER BY key");
  std::vector<Entry> result;
  int code = SQLITE_ROW;
  while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    // The length comes from SQLite and not from a search for NUL, so a key with a NUL inside is
    // kept whole.
    const int bytes = sqlite3_column_bytes(statement.get(), 0);
    std::string name(key ? key : "", static_cast<std::size_t>(bytes));
    const sqlite3_int64 stored = sqlite3_column_int64(statement.get(), 1);
    if (sqlite3_column_type(statement.get(), 1) != SQLITE_INTEGER ||
        stored < std::numeric_limits<std::int32_t>::min() ||
        stored > std::numeric_limits<std::int32_t>::max())
      malformed(name);
    result.emplace_back(std::move(name), static_cast<std::int32_t>(stored));
  }
  if (code != SQLITE_DONE) fail("cannot list the keys", code);
  return result;
}

SqliteStore::Stored SqliteStore::write(const Transaction& writes) {
  Stored result;
  // Adds cut at the top of the 32-bit range, by key, with what they could not keep.
  std::vector<std::pair<std::string, std::int64_t>> cut;
  update([&](const Reader& read) {
    result.clear();
    cut.clear();
    for (const Write& write : writes) {
      const auto earlier = std::find_if(result.rbegin(), result.rend(),
                                        [&](const Entry& entry) { return entry.first == write.key; });
      const std::int32_t current = earlier != result.rend() ? earlier->second : read(write.key).value_or(0);
      std::int32_t value = 0;
      if (!write.applyTo(current, value))
        throw StoreError("store " + quoted(path_) + ": " + write.refusal(),
                         write.kind == Write::Kind::Take || write.kind == Write::Kind::Expect
                             ? StoreError::Cause::Declined
                             : StoreError::Cause::Refused);
      if (write.kind == Write::Kind::Add && std::int64_t{current} + write.value > value)
        cut.emplace_back(write.key, std::int64_t{current} + write.value - value);
      result.emplace_back(write.key, value);
    }
    return result;
  });
  for (const auto& [key, lost] : cut) noteFull(key, std::to_string(lost) + " more could not be kept");
  return result;
}

SqliteStore::Stored SqliteStore::commitWrites(const Transaction& writes, const Outcome& outcome) {
  try {
    Stored stored = write(writes);
    if (outcome.committed) outcome.committed(stored);
    return stored;
  } catch (const StoreError& error) {
    if (error.cause() == StoreError::Cause::Declined) {
      // Nothing written, as the transaction asked: the values read back say so.
    } else if (outcome.lost) {
      outcome.lost(error.what());
    } else {
      report(error.what());
    }
  }
  Stored now;
  for (const Write& write : writes) now.emplace_back(write.key, getInteger(write.key, 0));
  return now;
}

std::int32_t SqliteStore::getInteger(const std::string& key, std::int32_t defaultValue) {
  try {
    return readValue(key).value_or(defaultValue);
  } catch (const StoreError& error) {
    report(error.what());
    return defaultValue;
  }
}

void SqliteStore::setInteger(const std::string& key, std::int32_t value) {
  try {
    // Setting a value that is already stored ends at update()'s first look and never asks for the
    // write lock.
    update([&](const Reader&) { return Writes{{key, value}}; });
  } catch (const StoreError& error) {
    report(error.what());
  }
}

std::int32_t SqliteStore::moveInto(const std::string& from, const std::string& to) {
  try {
    return move(from, to);
  } catch (const StoreError& error) {
    report(error.what());
    // Nothing was moved, so the answer is what `to` still holds, or 0 if that cannot be read
    // either.
    return getInteger(to, 0);
  }
}

std::int32_t SqliteStore::move(const std::string& from, const std::string& to) {
  std::int32_t result = 0;
  std::int64_t left = 0;
  update([&](const Reader& read) {
    const std::int32_t pending = read(from).value_or(0);
    result = read(to).value_or(0);
    left = 0;
    // Equal keys must stop here: both writes below would go to one key, and the later one would
    // replace the amount with `left`.
    if (pending == 0 || from == to) return Writes{};
    const std::int64_t sum = std::int64_t{result} + pending;
    // What does not fit stays pending; coins taken away (a negative credit left by a hand edit) leave
    // none rather than a debt.
    constexpr std::int64_t kMost = std::numeric_limits<std::int32_t>::max();
    // With 2147483640 under `to` and 10 pending, `to` becomes 2147483647 and 3 stay pending. With
    // 4 and -9 the sum is -5, and both end at 0.
    left = std::max<std::int64_t>(sum - kMost, 0);
    result = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, kMost));
    // Both values change in one transaction, so a process killed midway neither loses the amount
    // nor counts it twice.
    return Writes{{to, result}, {from, static_cast<std::int32_t>(left)}};
  });
  if (left > 0) noteFull(to, std::to_string(left) + " more wait under \"" + from + "\"");
  return result;
}

void SqliteStore::noteFull(const std::string& key, const std::string& rest) {
  // report() drops only identical messages, and the amount in this one can change from call to
  // call, so the key itself is remembered.
  if (!full_.insert(key).second) return;
  report("store " + quoted(path_) + ": \"" + key + "\" is full at " +
         std::to_string(std::numeric_limits<std::int32_t>::max()) + ": " + rest);
}

}  // namespace fairyday
