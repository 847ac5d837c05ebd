#pragma once

#include "datafile/register_session.h"
#include "settings/data_folder.h"

#include <filesystem>
#include <memory>

// The places that decide the folder of the user's files for this run, read
// without the toolkit: the executable's folder from /proc/self/exe, then
// $XDG_DATA_HOME and $HOME. Empty places when the executable cannot be found.
DataFolderPlaces PlacesOfThisRun();

// The session of the register, its folder's lock taken and its first read
// started before the toolkit starts: reading a large register then takes its
// time beside the toolkit's start, which mostly waits for the display
// server, rather than after it. Nothing is made here that the normal start
// would not make: the folder must already exist, and the read starts only
// when no running program holds the lock, as it would after the toolkit.
// Nothing is told to the user here; the program's start tells what the lock
// says once the toolkit runs (TellLockState).
class RegisterStart {
public:
    // Begins the session of the data file in DataFolder(places), with `env`,
    // when that folder exists. The C library's locale is set first as the
    // program keeps it, so that the read's messages are those of a read made
    // later.
    RegisterStart(const DataFolderPlaces& places, SessionEnvironment env);
    RegisterStart(const RegisterStart&) = delete;
    RegisterStart& operator=(const RegisterStart&) = delete;

    // The session of the data file in `folder`, its lock taken and, unless a
    // running program holds it, its read started: the one begun here when it
    // was begun for that folder, otherwise a new one with the same environment
    // (the one begun here for another folder is then dropped, with its lock
    // and its read). The begun session is given once.
    std::unique_ptr<RegisterSession> SessionFor(const std::filesystem::path& folder);

private:
    SessionEnvironment m_env;
    std::unique_ptr<RegisterSession> m_session; // null when none was begun, or once given
};
