#pragma once

// Cases of files a user may not read or folders a user may not write. Root may read and write
// any file, so when the tests run as root such a case runs in a child process as the user
// "nobody", over files handed to that user.

#include <QFile>
#include <QString>

#include <functional>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

inline constexpr uid_t kAnotherUser = 65534;

// Gives `path` to the user the case runs as, when that is not the tests' own.
inline bool handToAnotherUser(const QString& path) {
    if (geteuid() != 0) return true;
    return ::chown(QFile::encodeName(path).constData(), kAnotherUser, kAnotherUser) == 0;
}

// Runs `fn`, as root in a child process as another user; its result is the child's exit status
// (100 when the child could not become that user).
inline int asAnotherUser(const std::function<int()>& fn) {
    if (geteuid() != 0) return fn();
    const pid_t pid = fork();
    if (pid == 0) {
        if (setgid(kAnotherUser) != 0 || setuid(kAnotherUser) != 0) _exit(100);
        _exit(fn());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

}  // namespace testing_support
