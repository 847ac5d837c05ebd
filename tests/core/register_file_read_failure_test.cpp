// A data file that is there but cannot be read to its end (a device error
// part way, a path that cannot be opened) is no damaged file: nothing is known
// of what it holds, so the register in memory stays exactly as it was, no copy
// is made and the error names the file and the system's reason.
#include "datafile/register_file.h"
#include "records/garagiona_error.h"

#include "support/failing_read.h"
#include "support/sample_register.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace fs = std::filesystem;

namespace {

struct FailCase {
    const char* name;
    double at; // where the read fails, as a share of the file's size
};

class DataFileReadFailure : public testing::TestWithParam<FailCase> {
protected:
    TempDir m_dir;
    fs::path m_file = m_dir.File("Garagiona.txt");
};

// The error text of a load that must fail with DataFileReadError.
std::string ReadErrorOf(const fs::path& path, VehicleArray& vehicles, const ReadFunction& read) {
    try {
        LoadDataFile(path, vehicles, DamagedFileCopy::Keep, read);
    } catch (const DataFileReadError& error) {
        return error.what();
    } catch (const GaragionaError& error) {
        return std::string("another error: ") + error.what();
    }
    return "no error";
}

int FilesIn(const fs::path& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) {
        ++count;
    }
    return count;
}

TEST_P(DataFileReadFailure, LeavesTheRegisterAsItWasAndMakesNoCopy) {
    SaveDataFile(m_file, SampleRegister(u"nel file", 3, 4));
    const std::string bytes = ReadFileBytes(m_file);
    VehicleArray vehicles = SampleRegister(u"in memoria", 2, 1);
    const std::string before = DescribeRegister(vehicles);

    const auto failAt = static_cast<std::size_t>(GetParam().at * static_cast<double>(bytes.size()));
    EXPECT_EQ(ReadErrorOf(m_file, vehicles, FailingReadAt(failAt)),
              "Errore durante la lettura di " + m_file.string() +
                  ": errore di lettura o scrittura del disco.");
    EXPECT_EQ(DescribeRegister(vehicles), before);
    EXPECT_EQ(ReadFileBytes(m_file), bytes);
    EXPECT_EQ(FilesIn(m_dir.Path()), 1);
}

// The load at start, into an empty register, reads the file in pieces: the
// vehicles read before the failure are not kept either.
TEST_P(DataFileReadFailure, LeavesAnEmptyRegisterEmpty) {
    SaveDataFile(m_file, SampleRegister(u"nel file", 3, 4));
    const std::size_t size = ReadFileBytes(m_file).size();
    VehicleArray vehicles;

    const auto failAt = static_cast<std::size_t>(GetParam().at * static_cast<double>(size));
    EXPECT_EQ(ReadErrorOf(m_file, vehicles, FailingReadAt(failAt)),
              "Errore durante la lettura di " + m_file.string() +
                  ": errore di lettura o scrittura del disco.");
    EXPECT_TRUE(vehicles.empty()) << DescribeRegister(vehicles);
    EXPECT_EQ(FilesIn(m_dir.Path()), 1);
}

INSTANTIATE_TEST_SUITE_P(Offsets, DataFileReadFailure,
                         testing::Values(FailCase{"AtTheStart", 0.0}, FailCase{"Midway", 0.5},
                                         FailCase{"BeforeTheLastByte", 0.999}),
                         [](const auto& info) { return std::string(info.param.name); });

// A path that is there but cannot be opened is not a missing file.
TEST(DataFileOpenFailure, LeavesTheRegisterAsItWas) {
    const TempDir dir;
    const fs::path file = dir.File("Garagiona.txt");
    fs::create_symlink("Garagiona.txt", file); // a link to itself: ELOOP
    VehicleArray vehicles = SampleRegister(u"in memoria", 2, 1);
    const std::string before = DescribeRegister(vehicles);

    EXPECT_EQ(ReadErrorOf(file, vehicles, ReadFunction()),
              "Errore durante la lettura di " + file.string() +
                  ": Too many levels of symbolic links.");
    EXPECT_EQ(DescribeRegister(vehicles), before);
}

} // namespace
