/*
 * Starts a program with its own arguments and environment, and gathers both output streams through
 * pipes until they close or time runs out. Everything the child needs is prepared before the fork,
 * leaving it only system calls to make before the new program takes over.
 */
#include "tests/support/RunProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace test {

Finished runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                    const std::filesystem::path& workDir, const Environment& environment,
                    int timeoutSeconds) {
  Finished result;
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return result;

  std::vector<std::string> envText;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    std::string key = entry.substr(0, entry.find('='));
    // Drops inherited variables that the caller names; the next loop adds back just those with a
    // value, so the rest end up unset.
    if (!environment.count(key)) envText.push_back(entry);
  }
  for (const auto& [k, v] : environment)
    if (v) envText.push_back(k + "=" + *v);
  // These pointers lead into envText, which must not change from here on.
  std::vector<char*> envp;
  for (auto& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string programText = program.string();
  std::vector<std::string> argText{programText};
  argText.insert(argText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argText) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string dir = workDir.string();

  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    close(out[0]);
    close(err[0]);
    int devnull = open("/dev/null", O_RDONLY);
    if (devnull >= 0) dup2(devnull, 0);
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
    execve(programText.c_str(), argv.data(), envp.data());
    // Reached only if the program could not be started. _exit skips the parent's exit handlers and
    // buffered output, which the child holds copies of.
    _exit(127);
  }
  // The parent must drop its write ends, or reading would never reach the end of the stream.
  close(out[1]);
  close(err[1]);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int live = 2;
  // Both pipes are drained together; otherwise a child filling one would block while the parent
  // waited on the other.
  while (live > 0) {
    int left =
        int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count());
    if (left <= 0) {
      kill(pid, SIGKILL);
      break;
    }
    // A timeout or an interrupted wait goes back to the deadline check.
    if (poll(fds, 2, left) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buf[65536];
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        sinks[i]->append(buf, std::size_t(n));
      } else {
        close(fds[i].fd);
        // poll() skips negative descriptors, so a finished stream is no longer watched.
        fds[i].fd = -1;
        --live;
      }
    }
  }
  for (auto& f : fds)
    if (f.fd >= 0) close(f.fd);
  int status = 0;
  waitpid(pid, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace test
