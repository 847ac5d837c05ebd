// On a machine shared with other users, what they can put in the folder of
// the user's files must never make the program write elsewhere: a symbolic
// link of theirs where the register, its lock, the backup folder or a
// backup should be is refused with a message naming it, the backup folder
// must be the user's alone, and a data folder that others may write is not
// written at all (it can be read), with a message that says how to close it.
// Each case runs as an unprivileged user (RunAsNobody), in a folder of that
// user's; root stands for the other user, who plants the links.
#include "datafile/register_session.h"

#include "datafile/register_file.h"
#include "records/garagiona_error.h"

#include "support/as_nobody.h"
#include "support/cli_runner.h"
#include "support/folder_files.h"
#include "support/local_noon.h"
#include "support/sample_register.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kNothingSaved =
    "Il file resta com'è: nessuna modifica sarà salvata su di esso finché non potrà essere "
    "letto. \"Salva\" prova a leggerlo di nuovo.";

std::string LinkText(const fs::path& path) {
    return "Al posto di " + path.string() +
           " c'è un collegamento simbolico: GARAGIONA non lo segue, per non scrivere altrove. "
           "Per rimediare: mettere al suo posto il file o la cartella a cui porta.";
}

std::string OpenFolderText(const fs::path& folder) {
    return "La cartella " + folder.string() +
           " può essere modificata da altri utenti: GARAGIONA non vi scrive. Per rimediare: "
           "chmod 700 " +
           folder.string();
}

std::string BackupWarning(const std::string& cause) {
    return "La copia di sicurezza del giorno non è stata fatta:\n" + cause +
           "\nLe modifiche vengono salvate comunque.";
}

// The user's data folder, another folder of the user's holding a file of
// theirs, and a folder of the other user's that anyone may write.
struct Places {
    TempDir root;
    fs::path data = root.File("dati");
    fs::path file = data / "Garagiona.txt";
    fs::path home = root.File("casa");
    fs::path notes = home / "appunti.txt";
    fs::path other = root.File("altro");
    fs::path backup = data / "backup";
    fs::path daysBackup = backup / "Garagiona-2024-06-15.txt";
    std::string bytes;

    Places() {
        fs::permissions(root.Path(), fs::perms(0755));
        for (const fs::path& folder : {data, home}) {
            fs::create_directory(folder);
            fs::permissions(folder, fs::perms(0700));
            GiveToNobody(folder);
        }
        fs::create_directory(other);
        fs::permissions(other, fs::perms(0777));
        SaveDataFile(file, SampleRegister(u"nostro", 1, 1));
        bytes = ReadFileBytes(file);
        GiveToNobody(file);
        WriteFileBytes(notes, "appunti dell'utente");
        GiveToNobody(notes);
    }

    // A backup folder of the user's with the mode `mode`.
    void OwnBackupFolder(fs::perms mode) const {
        fs::create_directory(backup);
        fs::permissions(backup, mode);
        GiveToNobody(backup);
    }
};

// What the session met, step by step: the texts of what it threw, and what
// it told.
struct Outcome {
    std::string lock;
    std::string load;
    std::string save;
    std::vector<std::string> warnings;
};

bool operator==(const Outcome& a, const Outcome& b) {
    return a.lock == b.lock && a.load == b.load && a.save == b.save && a.warnings == b.warnings;
}

void PrintTo(const Outcome& outcome, std::ostream* out) {
    *out << "lock: \"" << outcome.lock << "\"\nload: \"" << outcome.load << "\"\nsave: \""
         << outcome.save << "\"\nwarnings:";
    for (const std::string& warning : outcome.warnings) {
        *out << " \"" << warning << "\"";
    }
}

struct Case {
    const char* name;
    void (*prepare)(const Places& places);
    Outcome (*expected)(const Places& places);
    // What must hold afterwards, beside the outcome; the data file's own
    // bytes are checked by every case.
    void (*check)(const Places& places);
    bool saved; // whether the data file is written
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

const Case kCases[] = {
    {"LinkWhereTheRegisterShouldBe",
     [](const Places& p) {
         fs::remove(p.file);
         fs::create_symlink(p.notes, p.file);
     },
     [](const Places& p) {
         const std::string link = LinkText(p.file);
         return Outcome{"",
                        link + "\n" + kNothingSaved,
                        "La modifica non è stata salvata nel file dei dati " + p.file.string() +
                            ", che non è stato letto.\n" + link + "\n" + kNothingSaved,
                        {}};
     },
     [](const Places& p) {
         EXPECT_EQ(ReadFileBytes(p.notes), "appunti dell'utente");
         EXPECT_TRUE(fs::is_symlink(p.file));
         EXPECT_EQ(FolderFiles(p.data),
                   (std::vector<std::string>{".Garagiona.lock", "Garagiona.txt"}));
     },
     false},
    {"LinkWhereTheLockShouldBe",
     [](const Places& p) { fs::create_symlink(p.data / "creato", p.data / ".Garagiona.lock"); },
     [](const Places& p) {
         return Outcome{LinkText(p.data / ".Garagiona.lock"), "", "", {}};
     },
     [](const Places& p) { EXPECT_FALSE(fs::exists(fs::symlink_status(p.data / "creato"))); },
     true},
    {"LinkWhereTheBackupFolderShouldBe",
     [](const Places& p) { fs::create_symlink(p.other, p.backup); },
     [](const Places& p) {
         return Outcome{"", "", "", {BackupWarning(LinkText(p.backup))}};
     },
     [](const Places& p) { EXPECT_EQ(FolderFiles(p.other), std::vector<std::string>{}); }, true},
    {"LinkWhereTheDaysBackupShouldBe",
     [](const Places& p) {
         p.OwnBackupFolder(fs::perms(0700));
         fs::create_symlink(p.other / "copia.txt", p.daysBackup);
     },
     [](const Places& p) {
         return Outcome{"", "", "", {BackupWarning(LinkText(p.daysBackup))}};
     },
     [](const Places& p) { EXPECT_EQ(FolderFiles(p.other), std::vector<std::string>{}); }, true},
    {"BackupFolderOfAnotherUser",
     [](const Places& p) {
         fs::create_directory(p.backup);
         fs::permissions(p.backup, fs::perms(0777));
     },
     [](const Places& p) {
         return Outcome{"",
                        "",
                        "",
                        {BackupWarning("La cartella " + p.backup.string() +
                                       " è di un altro utente: GARAGIONA non vi scrive. Per "
                                       "rimediare: spostarla altrove, e GARAGIONA ne creerà "
                                       "una sua.")}};
     },
     [](const Places& p) { EXPECT_EQ(FolderFiles(p.backup), std::vector<std::string>{}); }, true},
    {"OwnBackupFolderOpenToOthers", [](const Places& p) { p.OwnBackupFolder(fs::perms(0777)); },
     [](const Places&) { return Outcome{}; },
     [](const Places& p) {
         EXPECT_EQ(fs::symlink_status(p.backup).permissions(), fs::perms(0700));
         EXPECT_EQ(ReadFileBytes(p.daysBackup), p.bytes);
     },
     true},
    {"DataFolderEveryoneMayWrite",
     [](const Places& p) { fs::permissions(p.data, fs::perms(0777)); },
     [](const Places& p) {
         const std::string refusal = OpenFolderText(p.data);
         return Outcome{refusal, "", refusal, {}};
     },
     [](const Places& p) {
         EXPECT_EQ(FolderFiles(p.data), std::vector<std::string>{"Garagiona.txt"});
     },
     false},
    {"DataFolderAnotherGroupMayWrite",
     [](const Places& p) {
         fs::permissions(p.data, fs::perms(0770));
         ASSERT_EQ(::chown(p.data.c_str(), kNobody, 0), 0);
     },
     [](const Places& p) {
         const std::string refusal = OpenFolderText(p.data);
         return Outcome{refusal, "", refusal, {}};
     },
     [](const Places& p) {
         EXPECT_EQ(FolderFiles(p.data), std::vector<std::string>{"Garagiona.txt"});
     },
     false},
    {"DataFolderTheUsersOwnGroupMayWrite",
     [](const Places& p) { fs::permissions(p.data, fs::perms(0770)); },
     [](const Places&) { return Outcome{}; },
     [](const Places& p) {
         EXPECT_EQ(FolderFiles(p.data),
                   (std::vector<std::string>{".Garagiona.lock", "Garagiona.txt", "backup"}));
     },
     true},
};

class SharedDataFolder : public testing::TestWithParam<Case> {};

TEST_P(SharedDataFolder, NothingIsWrittenWhereTheOtherUserWants) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "the other user is root, who makes the files of the case";
    }
    const Case& c = GetParam();
    const Places places;
    c.prepare(places);
    const bool passed = RunAsNobody([&] {
        Outcome outcome;
        SessionEnvironment env;
        env.clock = [] { return LocalNoon(2024, 6, 15); };
        env.warn = [&outcome](const std::string& text) { outcome.warnings.push_back(text); };
        RegisterSession session(places.file, env);
        const auto textOf = [](const auto& step) {
            try {
                step();
            } catch (const GaragionaError& error) {
                return std::string(error.what());
            }
            return std::string();
        };
        outcome.lock = textOf([&] { session.LockForWriting(); });
        outcome.load = textOf([&] { session.Load(); });
        outcome.save = textOf([&] {
            if (session.Vehicles().empty()) { // a read refused leaves it as it was
                session.Vehicles() = SampleRegister(u"in memoria", 1, 1);
            }
            session.Change("modifica",
                           [&] { session.Vehicles().front()->SetText(CRecDx::Tipo, u"Moto"); });
        });
        EXPECT_EQ(outcome, c.expected(places));
        return !testing::Test::HasFailure();
    });
    EXPECT_TRUE(passed);
    c.check(places);
    if (!fs::is_symlink(places.file)) {
        EXPECT_EQ(ReadFileBytes(places.file) != places.bytes, c.saved);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SharedDataFolder, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

// A register in a folder others may write is still read: by the window, and
// by every command that only reads it; a command that would write it says
// why it does not.
TEST(SharedDataFolderCommands, ReadersReadAndWritersAreRefused) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "the folder is given to another user by root";
    }
    const Places places;
    fs::permissions(places.data, fs::perms(0777));
    const fs::path source = places.home / "sorgente.txt";
    SaveDataFile(source, SampleRegister(u"loro", 2, 1));
    GiveToNobody(source);
    const bool passed = RunAsNobody([&] {
        RegisterSession session(places.file);
        EXPECT_NO_THROW(session.Load());
        EXPECT_EQ(RunCli({"dump", places.file.string()}).status, 0);
        const CliRun rewrite = RunCli({"rewrite", source.string(), places.file.string()});
        EXPECT_EQ(rewrite.status, 1);
        EXPECT_EQ(rewrite.err, OpenFolderText(places.data) + "\n");
        return !testing::Test::HasFailure();
    });
    EXPECT_TRUE(passed);
    EXPECT_EQ(ReadFileBytes(places.file), places.bytes);
    EXPECT_EQ(FolderFiles(places.data), std::vector<std::string>{"Garagiona.txt"});
}

} // namespace
