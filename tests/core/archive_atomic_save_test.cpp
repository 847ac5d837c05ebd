#include "datafile/atomic_file.h"
#include "records/garagiona_error.h"

#include "support/as_nobody.h"
#include "support/failing_write.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

const std::string kOld = "the old register";
// Long enough for the injected faults at offsets 4096 and 9999 to fall inside the data.
const std::string kNew(10000, 'n');

class AtomicSave : public testing::Test {
protected:
    void SetUp() override {
        m_file = m_dir.File("Garagiona.txt");
        WriteFileBytes(m_file, kOld);
    }

    // The old file is whole and nothing else was left in the folder.
    void ExpectOldFileAlone() const {
        EXPECT_EQ(ReadFileBytes(m_file), kOld);
        int files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_dir.Path())) {
            ++files;
        }
        EXPECT_EQ(files, 1);
    }

    // A save that succeeds yields "no error", which matches no expected message. Exceptions of
    // other types pass through and fail the test.
    static std::string ErrorOf(const std::function<void()>& save) {
        try {
            save();
        } catch (const GaragionaError& error) {
            return error.what();
        }
        return "no error";
    }

    TempDir m_dir;
    fs::path m_file;
};

TEST_F(AtomicSave, ReplacesTheFileAndKeepsItsPermissionBits) {
    // 0640 differs from 0600 and 0644, the modes a new file commonly gets, so equality afterwards
    // shows that the old bits were carried over.
    fs::permissions(m_file, fs::perms(0640));
    WriteFileAtomically(m_file, kNew);
    EXPECT_EQ(ReadFileBytes(m_file), kNew);
    EXPECT_EQ(fs::status(m_file).permissions(), fs::perms(0640));
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir.Path()), fs::directory_iterator()), 1);
}

TEST_F(AtomicSave, CreatesAMissingFile) {
    const fs::path other = m_dir.File("nuovo.txt");
    WriteFileAtomically(other, "");
    EXPECT_TRUE(fs::is_regular_file(other));
    EXPECT_EQ(fs::file_size(other), 0u);
}

TEST_F(AtomicSave, ReplacesTheTargetOfASymbolicLink) {
    const fs::path link = m_dir.File("link.txt");
    fs::create_symlink(m_file, link);
    WriteFileAtomically(link, kNew);
    // A rename onto the link's own path would turn it into a regular file and leave m_file with
    // the old text; both checks are needed to rule that out.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(m_file), kNew);
}

TEST_F(AtomicSave, AReadOnlyFileIsLeftAloneEvenForRoot) {
    // A rename needs write permission on the folder, not on the file it replaces, so a read-only
    // file is protected only if the save checks its mode.
    fs::permissions(m_file, fs::perms(0444));
    EXPECT_EQ(ErrorOf([&] { WriteFileAtomically(m_file, kNew); }),
              "Accesso negato a " + m_file.string() + ".");
    ExpectOldFileAlone();
}

TEST_F(AtomicSave, AFolderThatCannotHoldTheTemporaryFileIsNotWritable) {
    // Two ways to have no usable parent: here it does not exist, below it is a regular file. Both
    // give the general write message, not the access one.
    const fs::path missing = m_dir.File("manca") / "Garagiona.txt";
    EXPECT_EQ(ErrorOf([&] { WriteFileAtomically(missing, kNew); }),
              "Impossibile scrivere il file " + missing.string() + ".");
    const fs::path underFile = m_file / "Garagiona.txt";
    EXPECT_EQ(ErrorOf([&] { WriteFileAtomically(underFile, kNew); }),
              "Impossibile scrivere il file " + underFile.string() + ".");
    ExpectOldFileAlone();
}

// The user's own folder and file, the folder without its write bit. Root may
// write in any folder, so the save runs as an unprivileged user.
TEST_F(AtomicSave, AFolderWithoutWritePermission) {
    GiveToNobody(m_file);
    GiveToNobody(m_dir.Path());
    fs::permissions(m_dir.Path(), fs::perms(0555));
    const auto saveFails = [&] {
        EXPECT_EQ(ErrorOf([&] { WriteFileAtomically(m_file, kNew); }),
                  "Accesso negato a " + m_file.string() + ".");
        // The outcome is handed back as a bool so that the EXPECT_TRUE around RunAsNobody reports
        // it too.
        return !testing::Test::HasFailure();
    };
    EXPECT_TRUE(RunAsNobody(saveFails));
    // Without the write bit an unprivileged owner could not delete the file inside, so the bit
    // returns before the fixture is torn down.
    fs::permissions(m_dir.Path(), fs::perms(0755));
    ExpectOldFileAlone();
}

struct WriteFault {
    const char* name;
    std::size_t failAt;
    int error;
    const char* text; // %1 stands for the file
};

class AtomicSaveFault : public AtomicSave, public testing::WithParamInterface<WriteFault> {};

TEST_P(AtomicSaveFault, LeavesTheOldFileWholeAndNamesTheFile) {
    const WriteFault& fault = GetParam();
    std::string expected = fault.text;
    // Every fault text must contain %1: otherwise find gives npos and replace throws out_of_range.
    expected.replace(expected.find("%1"), 2, m_file.string());
    EXPECT_EQ(ErrorOf([&] {
                  WriteFileAtomically(m_file, kNew, FailingWriteAt(fault.failAt, fault.error));
              }),
              expected);
    ExpectOldFileAlone();
}

// ENOSPC and EDQUOT share the disk-full message, while EIO gets the general one. The offsets cover
// the first byte, the middle and 9999, the last index of the 10000 bytes.
INSTANTIATE_TEST_SUITE_P(
    AtByte, AtomicSaveFault,
    testing::Values(
        WriteFault{"DiskFullAtOnce", 0, ENOSPC, "Disco pieno durante l'accesso a %1."},
        WriteFault{"DiskFullAtByte1", 1, ENOSPC, "Disco pieno durante l'accesso a %1."},
        WriteFault{"QuotaAtByte4096", 4096, EDQUOT, "Disco pieno durante l'accesso a %1."},
        WriteFault{"DeviceErrorAtLastByte", 9999, EIO, "Impossibile scrivere il file %1."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AtomicSave, ALongSaveMadeInPiecesIsWholeAndAFaultPartWayLeavesTheOldFile) {
    // 3.5 MiB in 64 KiB pieces, each piece of its own byte: the writing out
    // to the disk is started while later pieces are still being made.
    const std::size_t piece = std::size_t{64} << 10;
    const std::size_t pieces = 56;
    const BytesProducer produce = [&](const BytesSink& put) {
        for (std::size_t i = 0; i < pieces; ++i) {
            put(std::string(piece, static_cast<char>('a' + i % 26)));
        }
    };
    EXPECT_EQ(ErrorOf([&] {
                  WriteFileAtomically(m_file, produce, FailingWriteAt(5 * piece / 2 * 16, ENOSPC));
              }),
              "Disco pieno durante l'accesso a " + m_file.string() + ".");
    ExpectOldFileAlone();

    WriteFileAtomically(m_file, produce);
    const std::string bytes = ReadFileBytes(m_file);
    ASSERT_EQ(bytes.size(), pieces * piece);
    for (std::size_t i = 0; i < pieces; ++i) {
        EXPECT_EQ(bytes.substr(i * piece, piece),
                  std::string(piece, static_cast<char>('a' + i % 26)))
            << i;
    }
}

// Offset 10000 is one past the last byte.
TEST_F(AtomicSave, AFaultAfterTheLastByteDoesNotMatter) {
    WriteFileAtomically(m_file, kNew, FailingWriteAt(kNew.size(), EIO));
    EXPECT_EQ(ReadFileBytes(m_file), kNew);
}

} // namespace
