// The folder of the user's files: the program's own folder when it can be
// written, otherwise the XDG data folder, made private on first use.
#include "records/garagiona_error.h"
#include "settings/data_folder.h"

#include "support/temp_dir.h"
#include "support/umask_guard.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

struct FolderCase {
    const char* name;
    const char* programFolder; // under the test's folder; made unless "missing"
    unsigned programMode;
    const char* xdgDataHome; // "" for unset; relative paths are taken as they are
    const char* expected;    // under the test's folder
};

void PrintTo(const FolderCase& c, std::ostream* out) {
    *out << c.name;
}

class DataFolderChoice : public testing::TestWithParam<FolderCase> {};

TEST_P(DataFolderChoice, IsTheExpectedFolder) {
    const FolderCase& c = GetParam();
    const TempDir dir;
    const fs::path program = dir.File(c.programFolder);
    const bool made = std::string(c.programFolder) != "missing";
    if (made) {
        fs::create_directories(program);
        fs::permissions(program, fs::perms(c.programMode));
    }
    const std::string xdg = std::string(c.xdgDataHome).starts_with("xdg")
                                ? dir.File(c.xdgDataHome).string()
                                : std::string(c.xdgDataHome);

    const fs::path chosen = DataFolder({program, xdg, dir.File("home")});

    if (made) {
        fs::permissions(program, fs::perms(0700)); // lets the test's folder go
    }
    EXPECT_EQ(chosen, dir.File(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, DataFolderChoice,
    testing::Values(
        FolderCase{"WritableProgramFolder", "prefix/share/garagiona", 0755, "xdg",
                   "prefix/share/garagiona"},
        FolderCase{"ReadOnlyProgramFolder", "prefix/share/garagiona", 0555, "xdg", "xdg/garagiona"},
        FolderCase{"ProgramFolderWithoutOwnerWriteBit", "prefix/share/garagiona", 0577, "xdg",
                   "xdg/garagiona"},
        FolderCase{"SharedBinFolder", "usr/bin", 0755, "xdg", "xdg/garagiona"},
        FolderCase{"MissingProgramFolder", "missing", 0, "xdg", "xdg/garagiona"},
        FolderCase{"XdgUnset", "usr/bin", 0755, "", "home/.local/share/garagiona"},
        FolderCase{"XdgRelative", "usr/bin", 0755, "relative/data", "home/.local/share/garagiona"}),
    [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

TEST(MakeDataFolder, MakesTheFolderAndItsMissingParentsPrivate) {
    const TempDir dir;
    fs::create_directory(dir.File("home"));
    const fs::path folder = dir.File("home") / ".local" / "share" / "garagiona";
    const Umask umask(022);

    MakeDataFolder(folder);

    for (const fs::path& made :
         {folder, folder.parent_path(), folder.parent_path().parent_path()}) {
        EXPECT_EQ(fs::status(made).permissions(), fs::perms(0700)) << made;
    }
    EXPECT_NE(fs::status(dir.File("home")).permissions(), fs::perms(0700));
}

TEST(MakeDataFolder, LeavesAnExistingFolderAsItIs) {
    const TempDir dir;
    const fs::path folder = dir.File("garagiona");
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms(0750));

    MakeDataFolder(folder);

    EXPECT_EQ(fs::status(folder).permissions(), fs::perms(0750));
}

TEST(MakeDataFolder, AFileInTheWayIsNamed) {
    const TempDir dir;
    const fs::path folder = dir.File("garagiona");
    WriteFileBytes(folder, "x");

    try {
        MakeDataFolder(folder);
        FAIL() << "no error";
    } catch (const GaragionaError& error) {
        EXPECT_EQ(std::string(error.what()), "Impossibile creare la cartella " + folder.string() +
                                                 ": al suo posto c'è un file.");
    }
}

} // namespace
