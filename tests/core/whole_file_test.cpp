// ReadWholeFile: a file read whole, or a GaragionaError in Italian that names
// it, whatever goes wrong: never an exception of the C++ library, never a
// wait on a device.
#include "datafile/whole_file.h"
#include "records/garagiona_error.h"

#include "support/failing_read.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLimit = std::size_t{64} << 20;

// The text of the error ReadWholeFile throws, or what it did instead.
std::string ErrorOf(const fs::path& path, std::size_t maxBytes = kAnyFileSize,
                    const ReadFunction& read = {}) {
    try {
        const std::string bytes = ReadWholeFile(path, maxBytes, read);
        return "read " + std::to_string(bytes.size()) + " bytes";
    } catch (const GaragionaError& error) {
        return error.what();
    } catch (const std::exception& error) {
        return std::string("another exception: ") + error.what();
    }
}

// A read that hands over the letter x for ever, as a file that keeps growing.
long EndlessRead(int, char* buffer, std::size_t size) {
    std::memset(buffer, 'x', size);
    return static_cast<long>(size);
}

class WholeFile : public testing::Test {
protected:
    std::string Sparse(std::uintmax_t size) const {
        WriteFileBytes(m_file, "");
        fs::resize_file(m_file, size);
        return m_file.string();
    }

    TempDir m_dir;
    fs::path m_file = m_dir.File("file.csv");
};

TEST_F(WholeFile, ReadsTheBytesOfAFileWhateverItsSizeSays) {
    WriteFileBytes(m_file, std::string("a\0b\r\n", 5));
    EXPECT_EQ(ReadWholeFile(m_file), std::string("a\0b\r\n", 5));
    // A file of /proc tells no size, and holds text.
    EXPECT_NE(ReadWholeFile("/proc/self/stat"), "");
    // As large as the limit.
    Sparse(4096);
    EXPECT_EQ(ReadWholeFile(m_file, 4096), std::string(4096, '\0'));
}

TEST_F(WholeFile, EveryFailureNamesTheFile) {
    const std::string file = m_file.string();
    const std::string folder = m_dir.Path().string();
    EXPECT_EQ(ErrorOf(m_file), "Errore durante la lettura di " + file + ": il file non esiste.");
    EXPECT_EQ(ErrorOf(m_dir.Path()),
              "Errore durante la lettura di " + folder + ": al suo posto c'è una cartella.");
    EXPECT_EQ(ErrorOf("/dev/null"), "Errore durante la lettura di /dev/null: non è un file ma "
                                    "un dispositivo, una pipe o un socket.");
    // A device error at the first byte, and part way through a file.
    EXPECT_EQ(ErrorOf("/proc/self/mem"), "Errore durante la lettura di /proc/self/mem: errore "
                                         "di lettura o scrittura del disco.");
    WriteFileBytes(m_file, std::string(10000, 'a'));
    EXPECT_EQ(ErrorOf(m_file, kAnyFileSize, FailingReadAt(5000)),
              "Errore durante la lettura di " + file +
                  ": errore di lettura o scrittura del disco.");
    EXPECT_EQ(ErrorOf(m_file, kAnyFileSize, FailingReadAt(9999, EACCES)),
              "Errore durante la lettura di " + file + ": accesso negato.");
}

TEST_F(WholeFile, AFileLargerThanTheLimitIsRefused) {
    const std::string refused = "Errore durante la lettura di " + m_file.string() +
                                ": il file è più grande di 64 MiB, il massimo che si può leggere.";
    Sparse(kLimit + 1);
    EXPECT_EQ(ErrorOf(m_file, kLimit), refused);
    // One that grows while it is read is refused once it passes the limit.
    WriteFileBytes(m_file, "poco");
    EXPECT_EQ(ErrorOf(m_file, kLimit, &EndlessRead), refused);
    EXPECT_EQ(ErrorOf(m_file, 10, &EndlessRead),
              "Errore durante la lettura di " + m_file.string() +
                  ": il file è più grande di 10 byte, il massimo che si può leggere.");
}

} // namespace
