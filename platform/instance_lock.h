#pragma once

#include "datafile/instance_lock.h"

#include <QString>

#include <functional>
#include <memory>

class UserPrompts;

// Tells the user what they need to know of the lock `lock` of the lock file
// at `path`, taken for this run of the program. Returns false when a running
// program holds it: `summon`, when given, has brought that program's window
// to the front or, when it could not (it returns false), the user has been
// told "GARAGIONA è già aperto..."; the program must end. When the lock file cannot be used, the
// user has been told which file and the system's reason, and the program goes on without a lock
// rather than never starting again.
bool TellLockState(const InstanceLock& lock, const QString& path, UserPrompts& prompts,
                   const std::function<bool()>& summon = {});

// Takes the lock at `path` and tells the user (TellLockState). Returns null
// when the program must end, otherwise the lock to keep while it runs.
std::unique_ptr<InstanceLock> LockProgramFolder(const QString& path, UserPrompts& prompts);
