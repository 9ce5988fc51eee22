#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

// Another process that holds the store's write lock (or, with Everything, every lock, so that nobody
// can even read) from construction until release(). Start it before this process opens the store: a
// connection must not be carried across fork().
class WriteLockHolder {
 public:
  enum class Hold { Writes, Everything };
  explicit WriteLockHolder(const std::filesystem::path& path, Hold hold = Hold::Writes) {
    const char* take = hold == Hold::Writes ? "BEGIN IMMEDIATE"
                                            : "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;"
                                              " UPDATE progress SET value = value + 1";
    int ready[2];
    int freed[2];
    if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(freed, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(freed[1]);
      sqlite3* db = nullptr;
      char byte = 1;
      if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
          sqlite3_exec(db, take, nullptr, nullptr, nullptr) != SQLITE_OK || ::write(ready[1], &byte, 1) != 1)
        ::_exit(3);
      // Held until the other end is written to or closed.
      while (::read(freed[0], &byte, 1) < 0) {
      }
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(db);
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(freed[0]);
    release_ = freed[1];
    char byte = 0;
    const bool locked = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    if (!locked) {
      release();
      throw std::runtime_error("the other process could not take the write lock");
    }
  }
  ~WriteLockHolder() { release(); }
  WriteLockHolder(const WriteLockHolder&) = delete;
  WriteLockHolder& operator=(const WriteLockHolder&) = delete;

  // Lets the lock go and waits for the other process to end.
  void release() {
    if (release_ < 0) return;
    ::close(release_);
    release_ = -1;
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
};
