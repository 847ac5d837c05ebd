#include "datafile/whole_file.h"

#include "datafile/system_error_text.h"
#include "records/garagiona_error.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

std::string ReadWholeFile(const std::filesystem::path& path) {
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        const int error = errno != 0 ? errno : EIO;
        std::error_code ec;
        const std::filesystem::path full = std::filesystem::absolute(path, ec);
        throw GaragionaError("Errore durante la lettura di " + (ec ? path : full).string() + ": " +
                             SystemErrorText(error) + ".");
    }
    return bytes;
}
