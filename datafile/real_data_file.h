#pragma once

#include <filesystem>

// Where the data file named `path` really is, so that its session takes the
// lock, the backups and the temporary file of a save in the folder of the
// file it writes, not in the folder of a link to it: a writer through a link
// in another folder would otherwise miss the lock a running GARAGIONA holds
// beside the file.
//
// The folders on the way are followed as the system follows them (the path
// as the user or the program names it). A symbolic link at the file's own
// name is followed only when it is the user's own (owned by the user who runs
// the program) and leads, through links of the user's own, to a regular file
// of the user's: the user's link to a register kept elsewhere. Anyone else's
// link, one that leads nowhere, or one to someone else's file is not followed:
// the path of the link itself is returned, and the session refuses it (a
// link planted where the register should be would make the program write
// wherever it leads). The result is absolute, with no "." or ".." in it.
std::filesystem::path RealDataFile(const std::filesystem::path& path);
