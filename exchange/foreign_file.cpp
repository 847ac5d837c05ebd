#include "exchange/foreign_file.h"

#include "datafile/whole_file.h"

std::string ReadForeignFile(const std::filesystem::path& path) {
    return ReadWholeFile(path, kForeignFileMaxBytes);
}
