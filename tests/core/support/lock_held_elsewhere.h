#pragma once

#include <filesystem>
#include <sys/types.h>

// Another process holding the lock of the folder `folder` (an exclusive flock
// on its .Garagiona.lock, as a running GARAGIONA holds it) from construction
// until the object goes. The constructor returns once the lock is held: the
// child says so through a pipe, and waits on another one until told to end.
class LockHeldElsewhere {
public:
    explicit LockHeldElsewhere(const std::filesystem::path& folder);
    LockHeldElsewhere(const LockHeldElsewhere&) = delete;
    LockHeldElsewhere& operator=(const LockHeldElsewhere&) = delete;
    // Lets the child end, and so the lock go, and waits for it.
    ~LockHeldElsewhere();

    // Whether the child took the lock.
    bool Held() const { return m_held; }

private:
    pid_t m_child = -1;
    int m_release = -1; // the write end of the pipe the child waits on
    bool m_held = false;
};
