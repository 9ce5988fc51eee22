#include "host/script/TraceWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "engine/core/EventLog.h"

namespace {

// Opens the trace file as shots are written: no folder on the way and not the file itself is entered
// through a symlink, and only a regular file (emptied) or a device such as /dev/null is written to.
// Returns the descriptor, or -1 with `error` set.
int openTrace(const std::string& path, std::string& error) {
  std::vector<std::string> names;
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t slash = std::min(path.find('/', start), path.size());
    std::string part = path.substr(start, slash - start);
    if (!part.empty() && part != ".") names.push_back(part);
    start = slash + 1;
  }
  if (names.empty()) {
    error = "no file name";
    return -1;
  }
  int folder = ::open(path.starts_with("/") ? "/" : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (std::size_t i = 0; folder >= 0 && i + 1 < names.size(); ++i) {
    const int next = ::openat(folder, names[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int why = errno;
    struct stat link {};
    const bool symlink = next < 0 && ::fstatat(folder, names[i].c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0 &&
                         S_ISLNK(link.st_mode);
    ::close(folder);
    folder = next;
    if (next < 0) {
      error = names[i] + (symlink ? " is a symlink" : std::string(": ") + std::strerror(why));
      return -1;
    }
  }
  if (folder < 0) {
    error = std::strerror(errno);
    return -1;
  }
  // Not emptied on opening: whatever is there is looked at first. O_NONBLOCK keeps a pipe with no reader
  // from holding the start.
  const int fd = ::openat(folder, names.back().c_str(),
                          O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  const int why = errno;
  ::close(folder);
  if (fd < 0) {
    error = why == ELOOP ? "it is a symlink" : why == ENXIO ? "it is not a file" : std::strerror(why);
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !(S_ISREG(info.st_mode) || S_ISCHR(info.st_mode))) {
    ::close(fd);
    error = "it is not a file";
    return -1;
  }
  if (S_ISREG(info.st_mode) && ::ftruncate(fd, 0) != 0) {
    error = std::strerror(errno);
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

TraceWriter::TraceWriter(const std::string& path) : path_(path == "-" ? "standard output" : path) {
  if (path == "-") {
    out_ = stdout;
    return;
  }
  std::string error;
  const int fd = openTrace(path, error);
  if (fd >= 0) {
    out_ = ::fdopen(fd, "w");
    if (!out_) {
      error = std::strerror(errno);
      ::close(fd);
    }
  }
  if (!out_) throw std::runtime_error("cannot write the trace to " + path + ": " + error);
  owned_ = true;
}

TraceWriter::~TraceWriter() { close(); }

void TraceWriter::write(const eng::Event& event) {
  if (!out_ || failed()) return;
  std::string line = eng::toJsonLine(event);
  line += '\n';
  // Line by line, so a trace can be followed while the game runs and survives a crash.
  if (std::fwrite(line.data(), 1, line.size(), out_) != line.size() || std::fflush(out_) != 0) lost();
}

bool TraceWriter::close() {
  if (!out_) return !failed();
  errno = 0;
  bool ok = owned_ ? std::fclose(out_) == 0 : std::fflush(out_) == 0;
  out_ = nullptr;
  if (!ok && !failed()) lost();
  return !failed();
}

void TraceWriter::lost() {
  if (error_.empty())
    error_ = "cannot write the trace to " + path_ + ": " + (errno ? std::strerror(errno) : "write failed");
}
