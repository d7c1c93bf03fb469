#pragma once
// Test helper: runs a piece of a test in a child process (one that drops privileges, limits its
// files or plays a match that must not touch the test's own process) and hands back what it said.

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace TestSupport {

/// What the child said and how it ended: its exit status, or -1 when it did not exit by itself.
struct ChildResult {
    int exitCode = -1;
    std::string said;
};

/// Runs `body` in a forked child; its return value is sent back through a pipe. The child ends with
/// `_exit` (0 once all was sent) and never returns into the test.
inline ChildResult inChild(const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const std::string report = body();
        const bool sent = ::write(fds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        ::_exit(sent ? 0 : 4);
    }
    ::close(fds[1]);
    ChildResult out;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.said.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) out.exitCode = WEXITSTATUS(status);
    return out;
}

}  // namespace TestSupport
