#include "platform/output_file.h"

#include "datafile/atomic_file.h"
#include "records/garagiona_error.h"

#include <QFile>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The full path as the atomic save names a file in its messages.
std::string FullPath(const fs::path& path) {
    std::error_code error;
    const fs::path full = fs::absolute(path, error);
    return error ? path.string() : full.string();
}

// A name beside `target` in the form of the atomic save's own temporary
// files for it, so that a leftover of a killed save goes with the next save
// of the same file.
fs::path StagingPath(const fs::path& target) {
    std::random_device random;
    std::string name = ".";
    name += target.filename().string();
    name += ".tmp-";
    name += std::to_string(random());
    return target.parent_path() / name;
}

void SyncFolderOf(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // the file is in place by now; a folder not synced is no error
        ::close(fd);
    }
}

} // namespace

void WriteOutputFile(const QString& path, const QByteArray& bytes) {
    const fs::path target(QFile::encodeName(path).toStdString());
    const std::string_view data(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    std::error_code error;
    if (!fs::is_symlink(target, error)) {
        WriteFileAtomically(target, data);
        return;
    }
    // The atomic save would write through the link: the bytes are saved under
    // a name of their own beside it, which then takes the link's place.
    const fs::path staging = StagingPath(target);
    try {
        WriteFileAtomically(staging, data);
    } catch (const GaragionaError& failure) {
        std::string text = failure.what();
        const std::string stagingName = FullPath(staging);
        if (const auto at = text.find(stagingName); at != std::string::npos) {
            text.replace(at, stagingName.size(), FullPath(target));
        }
        throw GaragionaError(text, failure.Icon());
    }
    if (std::rename(staging.c_str(), target.c_str()) != 0) {
        fs::remove(staging, error);
        throw GaragionaError("Impossibile scrivere il file " + FullPath(target) + ".");
    }
    SyncFolderOf(target);
}
