// The folder of the user's files: the program's own folder when it can be
// written, otherwise the XDG data folder, made private on first use.
#include "records/garagiona_error.h"
#include "settings/data_folder.h"

#include "support/as_nobody.h"
#include "support/temp_dir.h"
#include "support/umask_guard.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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

// The owner's write bit says nothing of another user: the folder is the
// program's own only when the user running it may write there. Checked as an
// unprivileged user, since root may write any folder.
TEST(DataFolderOwner, TheProgramFolderIsKeptOnlyWhenTheUserMayWriteIt) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can make a folder that belongs to another user";
    }
    struct OwnerCase {
        const char* name;
        bool nobodyOwnsIt;
        const char* expected; // under the test's folder
    };
    constexpr OwnerCase kOwners[] = {
        {"TheUsersOwn", true, "share/garagiona"},
        {"RootsWithTheOwnersWriteBit", false, "xdg/garagiona"},
    };
    for (const OwnerCase& c : kOwners) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const fs::path program = dir.File("share") / "garagiona";
        fs::create_directories(program);
        for (const fs::path& folder : {dir.Path(), program.parent_path(), program}) {
            fs::permissions(folder, fs::perms(0755));
        }
        if (c.nobodyOwnsIt) {
            GiveToNobody(program);
        }
        const auto chooses = [&] {
            const fs::path chosen =
                DataFolder({program, dir.File("xdg").string(), dir.File("home")});
            EXPECT_EQ(chosen, dir.File(c.expected)); // said by the child
            return chosen == dir.File(c.expected);
        };
        EXPECT_TRUE(RunAsNobody(chooses));
    }
}

// Private whatever the umask: one that takes away the owner's write and
// search bits too (0277) is put right as well as the usual one.
TEST(MakeDataFolder, MakesTheFolderAndItsMissingParentsPrivate) {
    for (const mode_t mask : {mode_t{022}, mode_t{0277}}) {
        SCOPED_TRACE(testing::Message() << "umask 0" << std::oct << mask);
        const TempDir dir;
        fs::create_directory(dir.File("home"));
        const fs::path folder = dir.File("home") / ".local" / "share" / "garagiona";
        const Umask umask(mask);

        MakeDataFolder(folder);

        for (const fs::path& made :
             {folder, folder.parent_path(), folder.parent_path().parent_path()}) {
            EXPECT_EQ(fs::status(made).permissions(), fs::perms(0700)) << made;
        }
        EXPECT_NE(fs::status(dir.File("home")).permissions(), fs::perms(0700));
    }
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
