// A data file that another program changes while a session holds it (a sync
// tool, a copy put back from a backup, a program that ignores the lock) is
// not lost at the session's next write: the version found is kept beside the
// file under a name of its own, the user is told where, and the write goes
// on. A file found as the session left it is no change, however its times
// were touched, and a file that is gone has nothing to keep.
#include "datafile/register_session.h"

#include "datafile/register_file.h"
#include "records/garagiona_error.h"

#include "support/folder_files.h"
#include "support/local_noon.h"
#include "support/sample_register.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kKept = "Garagiona.modificato-2024-06-15-120000.txt";

class ChangedElsewhere : public testing::Test {
protected:
    TempDir m_dir;
    fs::path m_file = m_dir.File("Garagiona.txt");
    std::vector<std::string> m_warnings;
    std::string m_original;
    // What the other program writes: another register, of another size.
    std::string m_theirs;

    void SetUp() override {
        SaveDataFile(m_file, SampleRegister(u"nostro", 1, 1));
        m_original = ReadFileBytes(m_file);
        const fs::path theirs = m_dir.File("loro.txt");
        SaveDataFile(theirs, SampleRegister(u"loro", 2, 2));
        m_theirs = ReadFileBytes(theirs);
        fs::remove(theirs);
    }

    SessionEnvironment Environment() {
        SessionEnvironment env;
        env.clock = [] { return LocalNoon(2024, 6, 15); };
        env.warn = [this](const std::string& text) { m_warnings.push_back(text); };
        return env;
    }

    // The other program's way: its own file renamed over the data file.
    void ReplaceBehindTheSession(const std::string& bytes) {
        const fs::path theirs = m_dir.File("loro.tmp");
        WriteFileBytes(theirs, bytes);
        fs::rename(theirs, m_file);
    }

    std::string KeptMessage(const fs::path& copy) const {
        return "Il file " + m_file.string() +
               " è stato cambiato da un altro programma: la versione trovata è stata conservata "
               "come " +
               copy.string() + ".";
    }

    // The register the file holds, record by record.
    std::string InFile() const {
        VehicleArray vehicles;
        LoadDataFile(m_file, vehicles, DamagedFileCopy::Skip);
        return DescribeRegister(vehicles);
    }
};

// How the session writes after the file was replaced behind it.
struct Write {
    const char* name;
    bool backupFirst; // a write earlier that day made the day's backup
    bool undo;        // the write is an undo rather than a save
};

class ChangedElsewhereWrite : public ChangedElsewhere, public testing::WithParamInterface<Write> {};

TEST_P(ChangedElsewhereWrite, KeepsTheVersionFoundThenWrites) {
    const Write& write = GetParam();
    RegisterSession session(m_file, Environment());
    session.Load();
    std::string backup = m_original;
    if (write.backupFirst || write.undo) {
        session.Change("modifica", [&] { session.Vehicles()[0]->SetText(CRecDx::Tipo, u"Moto"); });
    }
    ReplaceBehindTheSession(m_theirs);

    if (write.undo) {
        session.Undo();
    } else {
        session.Change("modifica",
                       [&] { session.Vehicles()[0]->SetText(CRecDx::Targa, u"ZZ999ZZ"); });
    }

    const fs::path copy = m_dir.File(kKept);
    EXPECT_EQ(m_warnings, std::vector<std::string>{KeptMessage(copy)});
    EXPECT_EQ(ReadFileBytes(copy), m_theirs);
    EXPECT_EQ(fs::status(copy).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(InFile(), DescribeRegister(session.Vehicles()));
    if (write.undo) {
        EXPECT_EQ(ReadFileBytes(m_file), m_original);
    }
    // The day's backup holds what was there before the day's first write.
    const std::string expectedBackup = write.backupFirst || write.undo ? m_original : m_theirs;
    EXPECT_EQ(ReadFileBytes(m_dir.File("backup/Garagiona-2024-06-15.txt")), expectedBackup);
    EXPECT_EQ(FolderFiles(m_dir.Path()),
              (std::vector<std::string>{kKept, "Garagiona.txt", "backup"}));
}

INSTANTIATE_TEST_SUITE_P(Writes, ChangedElsewhereWrite,
                         testing::Values(Write{"Save", false, false},
                                         Write{"SaveWhenTheDaysBackupExists", true, false},
                                         Write{"Undo", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A program that writes the file in place and puts its modification time
// back leaves its size and that time as they were.
TEST_F(ChangedElsewhere, AChangeInPlaceWithItsTimePutBackIsKept) {
    RegisterSession session(m_file, Environment());
    session.Load();
    // The texts are kept in UTF-16: one letter of "nostro" made a capital.
    std::string same = m_original;
    const std::size_t at = same.find(std::string("n\0o\0s\0t\0r\0o\0", 12));
    ASSERT_NE(at, std::string::npos);
    same[at] = 'N';
    struct stat before {};
    ASSERT_EQ(::stat(m_file.c_str(), &before), 0);
    WriteFileBytes(m_file, same);
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, m_file.c_str(), times, 0), 0);

    session.Save();

    EXPECT_EQ(m_warnings, std::vector<std::string>{KeptMessage(m_dir.File(kKept))});
    EXPECT_EQ(ReadFileBytes(m_dir.File(kKept)), same);
}

struct Untouched {
    const char* name;
    void (*act)(const fs::path& file, const std::string& bytes);
};

class ChangedElsewhereNot : public ChangedElsewhere,
                            public testing::WithParamInterface<Untouched> {};

// Nothing is kept, and nothing said, for a file that holds what the session
// last wrote, whatever happened to its times or its inode.
TEST_P(ChangedElsewhereNot, NothingIsKept) {
    RegisterSession session(m_file, Environment());
    session.Load();
    for (int save = 1; save <= 2; ++save) {
        session.Change("modifica", [&] {
            session.Vehicles()[0]->SetText(CRecDx::Tipo, save == 1 ? u"Moto" : u"Camper");
        });
    }
    GetParam().act(m_file, ReadFileBytes(m_file));
    session.Change("modifica", [&] { session.Vehicles()[0]->SetText(CRecDx::Targa, u"ZZ999ZZ"); });
    session.Undo();

    EXPECT_EQ(m_warnings, std::vector<std::string>{});
    EXPECT_EQ(FolderFiles(m_dir.Path()), (std::vector<std::string>{"Garagiona.txt", "backup"}));
    EXPECT_EQ(InFile(), DescribeRegister(session.Vehicles()));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ChangedElsewhereNot,
    testing::Values(Untouched{"LeftAlone", [](const fs::path&, const std::string&) {}},
                    Untouched{"TimesTouched",
                              [](const fs::path& file, const std::string&) {
                                  const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
                                  ::utimensat(AT_FDCWD, file.c_str(), times, 0);
                              }},
                    Untouched{"CopiedOverWithTheSameBytes",
                              [](const fs::path& file, const std::string& bytes) {
                                  const fs::path copy = file.parent_path() / "copia.tmp";
                                  WriteFileBytes(copy, bytes);
                                  fs::rename(copy, file);
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChangedElsewhere, AFileThatIsGoneHasNothingToKeep) {
    RegisterSession session(m_file, Environment());
    session.Load();
    fs::remove(m_file);
    session.Save();
    EXPECT_EQ(m_warnings, std::vector<std::string>{});
    EXPECT_EQ(FolderFiles(m_dir.Path()), std::vector<std::string>{"Garagiona.txt"});
    EXPECT_EQ(InFile(), DescribeRegister(session.Vehicles()));
}

TEST_F(ChangedElsewhere, AFileWhereThereWasNoneIsKept) {
    fs::remove(m_file);
    RegisterSession session(m_file, Environment());
    session.Load();
    ReplaceBehindTheSession(m_theirs);
    session.Vehicles() = SampleRegister(u"nuovo", 1, 1);
    AppendTrailingBlankVehicle(session.Vehicles());
    session.Save();
    EXPECT_EQ(m_warnings, std::vector<std::string>{KeptMessage(m_dir.File(kKept))});
    EXPECT_EQ(ReadFileBytes(m_dir.File(kKept)), m_theirs);
    EXPECT_EQ(InFile(), DescribeRegister(session.Vehicles()));
}

TEST_F(ChangedElsewhere, AnEarlierFileOfTheNameIsNeverReplaced) {
    WriteFileBytes(m_dir.File(kKept), "del proprietario");
    RegisterSession session(m_file, Environment());
    session.Load();
    ReplaceBehindTheSession(m_theirs);
    session.Save();
    const fs::path second = m_dir.File("Garagiona.modificato-2024-06-15-120000-2.txt");
    EXPECT_EQ(m_warnings, std::vector<std::string>{KeptMessage(second)});
    EXPECT_EQ(ReadFileBytes(second), m_theirs);
    EXPECT_EQ(ReadFileBytes(m_dir.File(kKept)), "del proprietario");
}

// A save that fails after the version found was kept keeps it once: the next
// save finds the file as it was kept.
TEST_F(ChangedElsewhere, AVersionIsKeptOnceThoughTheSaveFails) {
    RegisterSession session(m_file, Environment());
    session.Load();
    ReplaceBehindTheSession(m_theirs);
    // Without the owner's write bit the file counts as read-only, even for root.
    fs::permissions(m_file, fs::perms::owner_read);
    EXPECT_THROW(session.Save(), GaragionaError);
    EXPECT_THROW(session.Save(), GaragionaError);
    EXPECT_EQ(m_warnings, std::vector<std::string>{KeptMessage(m_dir.File(kKept))});
    EXPECT_EQ(ReadFileBytes(m_file), m_theirs);
    EXPECT_EQ(FolderFiles(m_dir.Path()),
              (std::vector<std::string>{kKept, "Garagiona.txt", "backup"}));
}

} // namespace
