#include "datafile/real_data_file.h"

#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// As many links as the system itself follows on one path.
constexpr int kMaxLinks = 40;

// `path` with its folder resolved, its own name kept as it is.
fs::path WithRealFolder(const fs::path& path) {
    std::error_code error;
    fs::path full = fs::absolute(path, error);
    if (error) {
        full = path;
    }
    full = full.lexically_normal();
    if (!full.has_filename()) {
        full = full.parent_path(); // "folder/" names the folder itself
    }
    const fs::path folder = fs::weakly_canonical(full.parent_path(), error);
    return (error ? full.parent_path() : folder) / full.filename();
}

} // namespace

fs::path RealDataFile(const fs::path& path) {
    const fs::path given = WithRealFolder(path);
    fs::path current = given;
    for (int link = 0; link <= kMaxLinks; ++link) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0) {
            return given; // nothing there, or a link that leads nowhere
        }
        if (!S_ISLNK(info.st_mode)) {
            const bool own = S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
            return link == 0 || own ? current : given;
        }
        if (info.st_uid != ::geteuid()) {
            return given;
        }
        std::error_code error;
        const fs::path target = fs::read_symlink(current, error);
        if (error) {
            return given;
        }
        current = WithRealFolder(current.parent_path() / target);
    }
    return given;
}
