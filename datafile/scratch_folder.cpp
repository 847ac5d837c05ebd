#include "datafile/scratch_folder.h"

#include "datafile/full_file_name.h"
#include "datafile/system_error_text.h"
#include "records/garagiona_error.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const fs::path& forFile) {
    std::error_code error;
    fs::path base = fs::temp_directory_path(error);
    if (error) {
        base = "/tmp";
    }
    std::string name = (base / "garagiona-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) {
        const int cause = errno;
        throw GaragionaError("Impossibile scrivere il file " + FullFileName(forFile) +
                             ": la cartella temporanea " + base.string() + " non si può usare (" +
                             SystemErrorText(cause) + ").");
    }
    m_path = name;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}
