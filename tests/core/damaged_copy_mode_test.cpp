// The copy kept of a damaged data file has exactly the permission bits of the
// file it copies, whatever the umask: a register only its owner may read must
// not be copied into a file everyone may read, and a shared one stays shared.
#include "datafile/register_file.h"
#include "records/garagiona_error.h"

#include "support/archive_bytes.h"
#include "support/temp_dir.h"
#include "support/umask_guard.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

struct ModeCase {
    const char* name;
    unsigned original;
    unsigned umask;
};

void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedCopyMode : public testing::TestWithParam<ModeCase> {};

TEST_P(DamagedCopyMode, IsTheOriginalsMode) {
    const ModeCase& c = GetParam();
    const TempDir dir;
    const fs::path file = dir.File("Garagiona.txt");
    WriteFileBytes(file, ArchiveBytes().Count(1).NewClass("CRecDx", 7).Bytes());
    fs::permissions(file, fs::perms(c.original));

    const Umask umask(static_cast<mode_t>(c.umask));
    VehicleArray vehicles;
    EXPECT_THROW(LoadDataFile(file, vehicles), GaragionaError);

    const fs::path copy = dir.File("Garagiona.danneggiato.txt");
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_EQ(fs::status(copy).permissions(), fs::perms(c.original));
}

INSTANTIATE_TEST_SUITE_P(Modes, DamagedCopyMode,
                         testing::Values(ModeCase{"OwnerOnly", 0600, 022},
                                         ModeCase{"OwnerReadOnly", 0400, 022},
                                         ModeCase{"GroupReadable", 0640, 022},
                                         ModeCase{"SharedUnderAStrictUmask", 0666, 077}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
