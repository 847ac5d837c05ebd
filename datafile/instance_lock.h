#pragma once

#include <filesystem>

// The lock that keeps two writers off one folder of registers: an exclusive
// lock of the system (flock) on the lock file, held while the object lives.
// The system lets it go however the program ends, so a program that was
// killed or crashed never leaves a stale lock behind; the file itself stays.
class InstanceLock {
public:
    enum class State {
        Held,          // this program holds the lock
        HeldElsewhere, // a running program holds it
        Unusable,      // the lock file cannot be opened or locked; Error() says why
    };

    // Opens the lock file at `path`, creating it when missing, and tries once
    // to take the lock. A symbolic link at `path` is never followed: the lock
    // is then unusable, with the error ELOOP.
    explicit InstanceLock(const std::filesystem::path& path);
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

    State GetState() const { return m_state; }
    // The errno of the failure that made the lock unusable; 0 otherwise.
    int Error() const { return m_error; }

private:
    int m_fd = -1;
    State m_state = State::Unusable;
    int m_error = 0;
};
