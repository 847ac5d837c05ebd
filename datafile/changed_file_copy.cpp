#include "datafile/changed_file_copy.h"

#include "datafile/atomic_file.h"
#include "datafile/full_file_name.h"
#include "records/garagiona_error.h"

#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kMaxCopies = 1000;

std::string LocalDateTime(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S", &local);
    return std::string(text, n);
}

} // namespace

fs::path KeepChangedFileCopy(const fs::path& dataFile, std::string_view bytes, std::time_t now) {
    const std::string stem = dataFile.stem().string() + ".modificato-" + LocalDateTime(now);
    std::string reason;
    for (int n = 1; n <= kMaxCopies; ++n) {
        std::string name = stem;
        if (n > 1) {
            name += '-';
            name += std::to_string(n);
        }
        name += dataFile.extension().string();
        const fs::path copy = dataFile.parent_path() / name;
        try {
            if (WriteNewFileAtomically(copy, bytes,
                                       fs::perms::owner_read | fs::perms::owner_write)) {
                return copy;
            }
        } catch (const GaragionaError& error) {
            reason = error.what();
            break;
        }
    }
    if (reason.empty()) {
        reason = "i nomi per la copia sono già tutti presi.";
    }
    throw GaragionaError("Il file " + FullFileName(dataFile) +
                         " è stato cambiato da un altro programma, e non è stato possibile "
                         "conservare la versione trovata:\n" +
                         reason);
}
