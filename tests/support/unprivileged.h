// Runs a piece of a test as a user who is refused what file permissions
// refuse.  A process of the super-user may write a read-only file, so there
// the piece runs in a child process that has given up its privileges (user
// and group "nobody", 65534); otherwise it runs in this process.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

namespace tolve::test {

inline constexpr unsigned kNobody = 65534;

/// True when the process may write files whatever their permissions.
inline bool privileged() { return ::geteuid() == 0; }

/// Runs body (which returns 0 for success, up to 255) as an unprivileged
/// user and returns its result; -1 when the child could not be run.
template <class Body>
int as_unprivileged(Body body) {
    if (!privileged()) return body();
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(254);
        ::_exit(body() & 0xff);
    }
    int st = 0;
    if (::waitpid(pid, &st, 0) != pid || !WIFEXITED(st)) return -1;
    return WEXITSTATUS(st);
}

}  // namespace tolve::test
