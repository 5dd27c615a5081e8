// Another copy of the game that holds a file's lock: a child process takes the lock and keeps it until it is
// killed, as a copy that hangs or is killed with kill -9.
#pragma once

#include "core/SharedFile.h"

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace kvotest {

class LockHolder {
public:
    /// Returns when the child holds the lock on `path` (or has failed to take it: see holding()).
    explicit LockHolder(const std::string& path) {
        int ready[2];
        if (::pipe(ready) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            std::string error;
            const auto f = kvo::LockedFile::open(path, error);
            const char c = f ? 'y' : 'n';
            if (::write(ready[1], &c, 1) != 1) {
                ::_exit(1);
            }
            ::pause(); // holds the lock until it is killed
            ::_exit(0);
        }
        ::close(ready[1]);
        char c = 0;
        holding_ = pid_ > 0 && ::read(ready[0], &c, 1) == 1 && c == 'y';
        ::close(ready[0]);
    }
    ~LockHolder() { kill(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool holding() const { return holding_; }

    /// Kills the holder with SIGKILL and waits for it: the kernel drops its lock.
    void kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        holding_ = false;
    }

private:
    pid_t pid_ = -1;
    bool holding_ = false;
};

} // namespace kvotest
