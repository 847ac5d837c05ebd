#include "support/lock_held_elsewhere.h"

#include "datafile/register_session.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

LockHeldElsewhere::LockHeldElsewhere(const std::filesystem::path& folder) {
    int ready[2];
    int release[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) {
        return;
    }
    if (::pipe2(release, O_CLOEXEC) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    const std::string lockFile = (folder / kLockFileName).string();
    m_child = ::fork();
    // The child must close its copy of the release pipe's write end, or its own read would never
    // see the pipe end.
    if (m_child == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0666);
        // This call waits while some other process holds the lock, and the constructor waits with
        // it.
        const char held = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
        if (::write(ready[1], &held, 1) == 1) {
            char ignored = 0;
            while (::read(release[0], &ignored, 1) > 0) {
            }
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    m_release = release[1];
    char held = 'n';
    // If the child dies before reporting, the read returns 0 rather than blocking, because the
    // parent has closed its own copy of the write end.
    m_held = m_child > 0 && ::read(ready[0], &held, 1) == 1 && held == 'y';
    ::close(ready[0]);
}

LockHeldElsewhere::~LockHeldElsewhere() {
    // The pipe must be closed before waitpid, or parent and child would wait for each other.
    if (m_release >= 0) {
        ::close(m_release); // the child's read ends: it goes, and the lock with it
    }
    if (m_child > 0) {
        int status = 0;
        ::waitpid(m_child, &status, 0);
    }
}
