// The data file read through the read seam in one-byte pieces, every other
// read interrupted, as a slow device or a signal may make ::read do: the load
// gives what a plain load gives, and a damaged file's copy holds its bytes.
#include "datafile/register_file.h"
#include "records/garagiona_error.h"

#include "support/sample_register.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

ReadFunction InterruptedSingleBytes() {
    auto calls = std::make_shared<int>(0);
    return [calls](int fd, char* buffer, std::size_t size) -> long {
        if ((*calls)++ % 2 == 0) {
            errno = EINTR;
            return -1;
        }
        return ::read(fd, buffer, size > 0 ? 1 : 0);
    };
}

// The register, or the error text, that a load of `path` gives.
std::string Load(const fs::path& path, const ReadFunction* read) {
    VehicleArray vehicles;
    try {
        if (read != nullptr) {
            LoadDataFile(path, vehicles, DamagedFileCopy::Keep, *read);
        } else {
            LoadDataFile(path, vehicles, DamagedFileCopy::Keep);
        }
    } catch (const GaragionaError& error) {
        return error.what();
    }
    return DescribeRegister(vehicles);
}

TEST(RegisterFilePieces, ASavedRegisterLoadsAsAPlainLoadGivesIt) {
    const TempDir dir;
    const fs::path file = dir.File("Garagiona.txt");
    SaveDataFile(file, SampleRegister(u"pezzi", 2, 3));
    const ReadFunction read = InterruptedSingleBytes();
    EXPECT_EQ(Load(file, &read), Load(file, nullptr));
}

TEST(RegisterFilePieces, ADamagedFileIsCopiedWhole) {
    const TempDir dir;
    const fs::path file = dir.File("Garagiona.txt");
    SaveDataFile(file, SampleRegister(u"taglio", 2, 3));
    std::string bytes = ReadFileBytes(file);
    bytes.resize(bytes.size() - 5);
    WriteFileBytes(file, bytes);

    const ReadFunction read = InterruptedSingleBytes();
    EXPECT_EQ(Load(file, &read), "Tentativo di accedere a un file senza nome oltre la fine.\n"
                                 "Una copia del file danneggiato è stata salvata in " +
                                     dir.File("Garagiona.danneggiato.txt").string() + ".");
    EXPECT_EQ(ReadFileBytes(dir.File("Garagiona.danneggiato.txt")), bytes);
}

} // namespace
