#pragma once

#include <filesystem>
#include <string>

// The folder of the user's files holds the register, its lock and its
// backups. On a machine shared with others, a folder that someone else may
// write is a folder where they may put a symbolic link where one of those
// files should be, and so make the program write wherever they like (over
// another file of the user's, into a folder of their own). So the program
// writes there only when the folder is the user's alone, and never follows a
// link where one of its own files should be.

// The message of a symbolic link found where the file or folder `path` should
// be, which the program does not follow; names `path`.
std::string LinkRefusalText(const std::filesystem::path& path);

// Throws GaragionaError, naming the folder and saying how to close it, when
// users other than the owner may make or replace files in `folder`: it can be
// written by everyone (the o+w bit), or by a group that is not the user's own
// (a folder writable by the user's own group, as Debian gives each user one,
// is fine). A folder that cannot be looked at passes: the write then fails on
// its own, with its own message.
void CheckFolderClosedToOthers(const std::filesystem::path& folder);

// Readies the folder of the backups, which hold the whole register day by
// day: a real folder (not a symbolic link to one) owned by the user, which
// no one else may read, enter or write (mode 0700). The user's own folder
// with more bits than those is closed to 0700 here, as the program made it.
// Throws GaragionaError naming `folder` when it is a link, another user's
// folder, or cannot be closed. A folder that is not there, or something
// other than a folder, passes: making it fails, and says so.
void EnsurePrivateFolder(const std::filesystem::path& folder);
