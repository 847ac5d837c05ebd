#include "settings/data_folder.h"

#include "datafile/system_error_text.h"
#include "records/garagiona_error.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool IsOwnWritableFolder(const fs::path& folder) {
    if (folder.empty() || folder.filename() == "bin") {
        return false;
    }
    struct stat info {};
    // The owner's write bit is tested apart from access below, which grants root write access
    // whatever the mode says.
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        (info.st_mode & S_IWUSR) == 0) {
        return false;
    }
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

fs::path XdgDataHome(const DataFolderPlaces& places) {
    const fs::path given(places.xdgDataHome);
    if (given.is_absolute()) {
        return given;
    }
    return places.home / ".local" / "share";
}

} // namespace

fs::path DataFolder(const DataFolderPlaces& places) {
    // A trailing separator would make the folder's name look empty.
    const fs::path program = places.programFolder.lexically_normal();
    // After normalising, "/opt/g/" still has an empty filename; its parent_path is "/opt/g", whose
    // name can be compared with "bin".
    const fs::path folder = program.has_filename() ? program : program.parent_path();
    if (IsOwnWritableFolder(folder)) {
        return places.programFolder;
    }
    return XdgDataHome(places) / "garagiona";
}

void MakeDataFolder(const fs::path& folder) {
    fs::path made;
    for (const fs::path& part : folder.lexically_normal()) {
        made /= part;
        // The root cannot be created, and a trailing separator yields an empty last part.
        if (part.empty() || made == made.root_path()) {
            continue;
        }
        if (::mkdir(made.c_str(), 0700) == 0) {
            ::chmod(made.c_str(), 0700); // whatever the umask took away
            continue;
        }
        // EEXIST also covers a plain file or a dangling link, so the stat after the loop decides
        // whether the result is a folder.
        if (errno == EEXIST) {
            continue;
        }
        throw GaragionaError("Impossibile creare la cartella " + made.string() + ": " +
                             SystemErrorText(errno) + ".");
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        throw GaragionaError("Impossibile creare la cartella " + folder.string() + ": " +
                             SystemErrorText(errno) + ".");
    }
    if (!S_ISDIR(info.st_mode)) {
        throw GaragionaError("Impossibile creare la cartella " + folder.string() +
                             ": al suo posto c'è un file.");
    }
}
