// The commands that write a data file (import, import-from, rewrite) write it as the
// window's save does: nothing while a running GARAGIONA holds the lock of its
// folder, the register they replace kept in the day's backup. Every file the
// command line makes from another takes that file's permission bits, so that
// a private register never gives a file others may read.
#include "datafile/register_file.h"

#include "support/cli_runner.h"
#include "support/folder_files.h"
#include "support/lock_held_elsewhere.h"
#include "support/sample_register.h"
#include "support/temp_dir.h"
#include "support/umask_guard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

const fs::path kTwoVehicles = fs::path(GARAGIONA_TEST_DATA) / "exchange_two_vehicles.csv";
const fs::path kFuelio = fs::path(GARAGIONA_TEST_DATA) / "fuelio_km_litres.csv";

// A folder of the user's files holding a register, and, in another folder,
// the files a command makes a new one from.
struct Folders {
    TempDir data;
    TempDir sources;
    fs::path dataFile = data.File("Garagiona.txt");
    fs::path sourceRegister = sources.File("sorgente.txt");
    fs::path sourceCsv = sources.File("sorgente.csv");
    fs::path sourceFuelio = sources.File("vehicle-1-sync.csv");
    std::string oldBytes;

    Folders() {
        SaveDataFile(dataFile, SampleRegister(u"vecchio", 1, 1));
        oldBytes = ReadFileBytes(dataFile);
        SaveDataFile(sourceRegister, SampleRegister(u"nuovo", 2, 1));
        fs::copy_file(kTwoVehicles, sourceCsv);
        fs::copy_file(kFuelio, sourceFuelio);
    }
};

struct Writer {
    const char* name;
    std::vector<std::string> (*args)(const Folders& folders);
};

const Writer kWriters[] = {
    {"import",
     [](const Folders& f) {
         return std::vector<std::string>{"import", "--force", f.sourceCsv.string(),
                                         f.dataFile.string()};
     }},
    {"import_from",
     [](const Folders& f) {
         return std::vector<std::string>{"import-from", "fuelio", f.sourceFuelio.string(),
                                         f.dataFile.string()};
     }},
    {"rewrite",
     [](const Folders& f) {
         return std::vector<std::string>{"rewrite", f.sourceRegister.string(), f.dataFile.string()};
     }},
};

// Today's backup of Garagiona.txt in `folder`, named from the local date.
fs::path TodaysBackup(const fs::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[32];
    std::strftime(name, sizeof name, "Garagiona-%Y-%m-%d.txt", &local);
    return folder / "backup" / name;
}

void PrintTo(const Writer& writer, std::ostream* out) {
    *out << writer.name;
}

std::string Octal(unsigned mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", mode);
    return text;
}

fs::perms ModeOf(const fs::path& path) {
    return fs::status(path).permissions() & fs::perms::mask;
}

class CliSessionWriter : public testing::TestWithParam<Writer> {
protected:
    Folders m_folders;

    CliRun Run() const { return RunCli(GetParam().args(m_folders)); }
};

TEST_P(CliSessionWriter, WhileGaragionaIsOpenOnTheFolderNothingIsWritten) {
    const LockHeldElsewhere garagiona(m_folders.data.Path());
    ASSERT_TRUE(garagiona.Held());
    const CliRun run = Run();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "GARAGIONA è aperto sulla cartella " + m_folders.data.Path().string() +
                           ": il file " + m_folders.dataFile.string() +
                           " non è stato scritto. Chiudere GARAGIONA e riprovare.\n");
    EXPECT_EQ(ReadFileBytes(m_folders.dataFile), m_folders.oldBytes);
    EXPECT_THAT(FolderFiles(m_folders.data.Path()),
                testing::ElementsAre(".Garagiona.lock", "Garagiona.txt"));
}

// As the window's first save of a day: the register replaced is in the day's
// backup, and a second write the same day leaves that backup as it is.
TEST_P(CliSessionWriter, TheRegisterReplacedIsKeptInTheDaysBackup) {
    for (int write = 1; write <= 2; ++write) {
        const CliRun run = Run();
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
    }
    EXPECT_NE(ReadFileBytes(m_folders.dataFile), m_folders.oldBytes);
    EXPECT_EQ(ReadFileBytes(TodaysBackup(m_folders.data.Path())), m_folders.oldBytes);
    EXPECT_EQ(FolderFiles(m_folders.data.File("backup")).size(), 1U);
}

TEST_P(CliSessionWriter, ABackupThatCannotBeMadeIsOneLineOnStderrAndTheWriteGoesOn) {
    const fs::path notAFolder = m_folders.data.File("backup");
    WriteFileBytes(notAFolder, "un file, non una cartella");
    const CliRun run = Run();
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.err, StartsWith("garagiona-cli: La copia di sicurezza del giorno non è stata "
                                    "fatta: Impossibile creare la cartella " +
                                    notAFolder.string() + ": "));
    EXPECT_THAT(run.err, EndsWith(". Le modifiche vengono salvate comunque.\n"));
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
    EXPECT_NE(ReadFileBytes(m_folders.dataFile), m_folders.oldBytes);
}

INSTANTIATE_TEST_SUITE_P(Table, CliSessionWriter, testing::ValuesIn(kWriters),
                         [](const testing::TestParamInfo<Writer>& info) {
                             return std::string(info.param.name);
                         });

// What the command makes, and from which file; the output is new.
struct MadeFile {
    const char* command;
    std::vector<std::string> (*args)(const Folders& folders, const fs::path& out);
    fs::path Folders::*source;
};

const MadeFile kMadeFiles[] = {
    {"export",
     [](const Folders& f, const fs::path& out) {
         return std::vector<std::string>{"export", f.dataFile.string(), out.string()};
     },
     &Folders::dataFile},
    {"rewrite",
     [](const Folders& f, const fs::path& out) {
         return std::vector<std::string>{"rewrite", f.dataFile.string(), out.string()};
     },
     &Folders::dataFile},
    {"import",
     [](const Folders& f, const fs::path& out) {
         return std::vector<std::string>{"import", f.sourceCsv.string(), out.string()};
     },
     &Folders::sourceCsv},
};

TEST(CliMadeFileMode, ANewFileGetsTheModeOfTheFileItIsMadeFrom) {
    constexpr fs::perms kSourceModes[] = {fs::perms::owner_read | fs::perms::owner_write,
                                          fs::perms::owner_read | fs::perms::owner_write |
                                              fs::perms::group_read};
    constexpr mode_t kUmasks[] = {000, 022};
    for (const MadeFile& made : kMadeFiles) {
        for (const fs::perms mode : kSourceModes) {
            for (const mode_t mask : kUmasks) {
                SCOPED_TRACE(std::string(made.command) + " from mode " +
                             Octal(static_cast<unsigned>(mode)) + " under umask " + Octal(mask));
                const Folders folders;
                fs::permissions(folders.*made.source, mode);
                const fs::path out = folders.sources.File("nuovo");
                const Umask umask(mask);
                const CliRun run = RunCli(made.args(folders, out));
                ASSERT_EQ(run.status, 0) << run.err;
                EXPECT_EQ(ModeOf(out), mode);
            }
        }
    }
}

// A read-only source gives a file its owner can write again, the other bits
// as the source has them.
TEST(CliMadeFileMode, ANewFileIsAlwaysTheOwnersToWrite) {
    for (const MadeFile& made : kMadeFiles) {
        SCOPED_TRACE(made.command);
        const Folders folders;
        fs::permissions(folders.*made.source,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        const fs::path out = folders.sources.File("nuovo");
        const CliRun run = RunCli(made.args(folders, out));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ModeOf(out), fs::perms::owner_read | fs::perms::owner_write |
                                   fs::perms::group_read | fs::perms::others_read);
    }
}

TEST(CliMadeFileMode, AnExistingFileKeepsItsOwn) {
    constexpr fs::perms kOwn = fs::perms::owner_read | fs::perms::owner_write |
                               fs::perms::group_read | fs::perms::others_read;
    for (const MadeFile& made : kMadeFiles) {
        SCOPED_TRACE(made.command);
        const Folders folders;
        fs::permissions(folders.*made.source, fs::perms::owner_read | fs::perms::owner_write);
        const fs::path out = folders.sources.File("esistente");
        WriteFileBytes(out, "");
        fs::permissions(out, kOwn);
        std::vector<std::string> args = made.args(folders, out);
        if (args[0] == "import") {
            args.insert(args.begin() + 1, "--force");
        }
        const CliRun run = RunCli(args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ModeOf(out), kOwn);
    }
}

// No file made from another is ever executable, whatever the source's bits.
TEST(CliMadeFileMode, ANewFileNeverGetsAnExecuteBit) {
    struct SourceMode {
        fs::perms source;
        fs::perms made;
    };
    constexpr SourceMode kModes[] = {{fs::perms(0755), fs::perms(0644)},
                                     {fs::perms(0777), fs::perms(0666)}};
    for (const MadeFile& made : kMadeFiles) {
        for (const SourceMode& mode : kModes) {
            SCOPED_TRACE(std::string(made.command) + " from mode " +
                         Octal(static_cast<unsigned>(mode.source)));
            const Folders folders;
            fs::permissions(folders.*made.source, mode.source);
            const fs::path out = folders.sources.File("nuovo");
            const Umask umask(000);
            const CliRun run = RunCli(made.args(folders, out));
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(ModeOf(out), mode.made);
        }
    }
}

// Another program's file says nothing of who may read a register (a backup
// copied from a phone or a FAT stick has every bit): the register it makes,
// and its backups, are the owner's alone.
TEST(CliMadeFileMode, ARegisterMadeFromAnotherProgramsFileIsTheOwnersAlone) {
    const TempDir dir;
    const fs::path data = dir.File("Garagiona.txt");
    const fs::path fuelio = dir.File("vehicle-1-sync.csv");
    const fs::path lubeLogger = dir.File("carburante.csv");
    fs::copy_file(fs::path(GARAGIONA_TEST_DATA) / "fuelio_km_litres.csv", fuelio);
    fs::copy_file(fs::path(GARAGIONA_TEST_DATA) / "lubelogger_fuel.csv", lubeLogger);
    fs::permissions(fuelio, fs::perms(0777));
    fs::permissions(lubeLogger, fs::perms(0777));
    const Umask umask(077);
    const CliRun first = RunCli({"import-from", "fuelio", fuelio.string(), data.string()});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(ModeOf(data), fs::perms(0600));
    const CliRun second = RunCli(
        {"import-from", "lubelogger", lubeLogger.string(), data.string(), "--targa", "AB123CD"});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(ModeOf(data), fs::perms(0600));
    EXPECT_EQ(ModeOf(TodaysBackup(dir.Path())), fs::perms(0600));
}

// Only writers of the data file wait for the lock: reading the register, or
// exporting it to a file of its own, goes on while the window is open.
TEST(CliWhileGaragionaIsOpen, TheCommandsThatOnlyReadTheRegisterWork) {
    const Folders folders;
    const std::string data = folders.dataFile.string();
    const LockHeldElsewhere garagiona(folders.data.Path());
    ASSERT_TRUE(garagiona.Held());
    const std::vector<std::vector<std::string>> commands = {
        {"dump", data},
        {"summary", data, "vecchio-1"},
        {"deadlines", data},
        {"export", data, folders.data.File("Garagiona.csv").string()},
        {"backups", folders.data.Path().string()},
    };
    for (const std::vector<std::string>& args : commands) {
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.status, 0) << args[0] << ": " << run.err;
    }
    EXPECT_EQ(ReadFileBytes(folders.dataFile), folders.oldBytes);
}

} // namespace
