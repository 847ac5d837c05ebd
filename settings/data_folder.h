#pragma once

#include <filesystem>
#include <string>

// What decides the folder of the user's files (the register, the settings, the
// exchange file and the lock): the program's folder and this run's environment.
struct DataFolderPlaces {
    std::filesystem::path programFolder; // the folder of the executable
    std::string xdgDataHome;             // $XDG_DATA_HOME, empty when unset
    std::filesystem::path home;          // the user's home folder
};

// The folder of the user's files. The program's own folder when it can be
// written, as in a build or an install under ~/.local (share/garagiona). A
// folder named "bin" holds other programs too (/usr/bin of a system-wide
// install, /usr/local/bin, ~/bin) and is never the program's own, not even
// for root, who can write it. A folder without its owner's write bit counts
// as read-only even for root. Otherwise the XDG data folder:
// $XDG_DATA_HOME/garagiona, or <home>/.local/share/garagiona when
// XDG_DATA_HOME is unset, empty or not an absolute path (which the XDG rules
// say to ignore). Both are the same folder for the ~/.local install, so the
// two installs of one user share one register.
std::filesystem::path DataFolder(const DataFolderPlaces& places);

// Makes `folder` when it is missing, with mode 0700, and its missing parents
// with 0700 too, as the XDG rules ask; an existing folder is left as it is.
// Throws GaragionaError "Impossibile creare la cartella <path>: <reason>."
// naming the folder that could not be made.
void MakeDataFolder(const std::filesystem::path& folder);
