// A data file named through the user's own symbolic link in another folder
// is the file it leads to: its session takes the lock, the backups and the
// temporary file of a save beside that file, so that a writer through the
// link is refused while GARAGIONA holds the real folder, as one naming the
// file itself is.
#include "datafile/register_session.h"

#include "datafile/register_file.h"
#include "records/garagiona_error.h"

#include "support/cli_runner.h"
#include "support/folder_files.h"
#include "support/local_noon.h"
#include "support/lock_held_elsewhere.h"
#include "support/sample_register.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kLubeLogger = (fs::path(GARAGIONA_TEST_DATA) / "lubelogger_fuel.csv").string();

// The register in folder A, and in folder B a link to it under the same name.
struct LinkedFolders {
    TempDir a;
    TempDir b;
    fs::path file = a.File("Garagiona.txt");
    fs::path link = b.File("Garagiona.txt");
    std::string bytes;

    LinkedFolders() {
        SaveDataFile(file, SampleRegister(u"a", 1, 1));
        bytes = ReadFileBytes(file);
        fs::create_symlink(file, link);
    }

    std::string HeldMessage() const {
        return "GARAGIONA è aperto sulla cartella " + a.Path().string() + ": il file " +
               file.string() + " non è stato scritto. Chiudere GARAGIONA e riprovare.";
    }
};

TEST(DataFileThroughALink, AWriterIsRefusedWhileGaragionaHoldsTheFolderOfTheFile) {
    const LinkedFolders folders;
    const LockHeldElsewhere garagiona(folders.a.Path());
    ASSERT_TRUE(garagiona.Held());
    RegisterSession writer(folders.link);
    try {
        writer.LockForWriting();
        ADD_FAILURE() << "the lock of the file's folder was not looked at";
    } catch (const GaragionaError& error) {
        EXPECT_EQ(std::string(error.what()), folders.HeldMessage());
    }
    EXPECT_EQ(ReadFileBytes(folders.file), folders.bytes);
    EXPECT_EQ(FolderFiles(folders.b.Path()), std::vector<std::string>{"Garagiona.txt"});
}

// The commands that write a data file, given the link.
TEST(DataFileThroughALink, ACommandIsRefusedWhileGaragionaHoldsTheFolderOfTheFile) {
    const std::vector<std::vector<std::string>> commands = {
        {"import-from", "lubelogger", kLubeLogger, "", "--targa", "AB123CD"},
        {"rewrite", "", ""},
    };
    for (std::vector<std::string> args : commands) {
        SCOPED_TRACE(args[0]);
        const LinkedFolders folders;
        const fs::path source = folders.b.File("sorgente.txt");
        SaveDataFile(source, SampleRegister(u"b", 2, 1));
        if (args[0] == "rewrite") {
            args[1] = source.string();
            args[2] = folders.link.string();
        } else {
            args[3] = folders.link.string();
        }
        const LockHeldElsewhere garagiona(folders.a.Path());
        ASSERT_TRUE(garagiona.Held());
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, folders.HeldMessage() + "\n");
        EXPECT_EQ(ReadFileBytes(folders.file), folders.bytes);
        EXPECT_EQ(FolderFiles(folders.b.Path()),
                  (std::vector<std::string>{"Garagiona.txt", "sorgente.txt"}));
    }
}

// The user's own link to the user's own file is followed: the file it leads
// to is written, the lock and the day's backup are beside it, the link stays.
TEST(DataFileThroughALink, TheUsersOwnLinkLeadsToTheFileItNames) {
    const LinkedFolders folders;
    SessionEnvironment env;
    env.clock = [] { return LocalNoon(2024, 6, 15); };
    RegisterSession session(folders.link, env);
    EXPECT_EQ(session.FullPath(), folders.file.string());
    session.LockForWriting();
    session.Load();
    session.Change("modifica", [&] { session.Vehicles()[0]->SetText(CRecDx::Tipo, u"Moto"); });

    EXPECT_TRUE(fs::is_symlink(folders.link));
    VehicleArray inFile;
    LoadDataFile(folders.file, inFile, DamagedFileCopy::Skip);
    EXPECT_EQ(DescribeRegister(inFile), DescribeRegister(session.Vehicles()));
    EXPECT_EQ(FolderFiles(folders.a.Path()),
              (std::vector<std::string>{".Garagiona.lock", "Garagiona.txt", "backup"}));
    EXPECT_EQ(ReadFileBytes(folders.a.File("backup/Garagiona-2024-06-15.txt")), folders.bytes);
    EXPECT_EQ(FolderFiles(folders.b.Path()), std::vector<std::string>{"Garagiona.txt"});
}

} // namespace
