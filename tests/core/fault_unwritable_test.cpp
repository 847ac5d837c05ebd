// Saves of the three files the program saves (data file, exchange file,
// settings file) where the file or its folder cannot be written: the save
// fails with an error naming the file, nothing on disk changes and what is in
// memory stays as it was.
#include "support/as_nobody.h"
#include "support/folder_files.h"
#include "support/saved_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <tuple>

namespace fs = std::filesystem;

namespace {

// Where the save goes and what stands in its way.
struct Obstacle {
    const char* name;
    // Prepares the folder and returns the path to save to.
    fs::path (*prepare)(const fs::path& folder, const SavedFile& file);
    const char* cause; // %1 stands for the full path
    // Whether the save runs as an unprivileged user (RunAsNobody): what
    // stands in the way is no obstacle to root.
    bool asNobody = false;
};

fs::path ReadOnlyFile(const fs::path& folder, const SavedFile& file) {
    const fs::path path = folder / file.fileName;
    WriteFileBytes(path, file.oldBytes);
    // Without the owner's write bit the file counts as read-only, even for root.
    fs::permissions(path, fs::perms(0444));
    return path;
}

fs::path FolderIsARegularFile(const fs::path& folder, const SavedFile& file) {
    WriteFileBytes(folder / "Programmi", "not a folder");
    return folder / "Programmi" / file.fileName;
}

fs::path MissingFolder(const fs::path& folder, const SavedFile& file) {
    return folder / "manca" / file.fileName;
}

fs::path PathIsAFolder(const fs::path& folder, const SavedFile& file) {
    fs::create_directory(folder / file.fileName);
    return folder / file.fileName;
}

// The user's own folder and file, the folder without its write bit.
fs::path FolderWithoutWriteBit(const fs::path& folder, const SavedFile& file) {
    const fs::path inner = folder / "sola-lettura";
    fs::create_directory(inner);
    WriteFileBytes(inner / file.fileName, file.oldBytes);
    GiveToNobody(inner / file.fileName);
    GiveToNobody(inner);
    fs::permissions(folder, fs::perms(0755));
    fs::permissions(inner, fs::perms(0555));
    return inner / file.fileName;
}

constexpr Obstacle kObstacles[] = {
    {"ReadOnlyFile", &ReadOnlyFile, "Accesso negato a %1."},
    {"FolderIsARegularFile", &FolderIsARegularFile, "Impossibile scrivere il file %1."},
    {"MissingFolder", &MissingFolder, "Impossibile scrivere il file %1."},
    {"PathIsAFolder", &PathIsAFolder, "Impossibile scrivere il file %1."},
    {"FolderWithoutWriteBit", &FolderWithoutWriteBit, "Accesso negato a %1.", true},
};

struct FileCase {
    const char* name;
    SavedFileKind kind;
};

void PrintTo(const Obstacle& obstacle, std::ostream* out) {
    *out << obstacle.name;
}

void PrintTo(const FileCase& file, std::ostream* out) {
    *out << file.name;
}

constexpr FileCase kFiles[] = {
    {"DataFile", SavedFileKind::DataFile},
    {"ExchangeFile", SavedFileKind::ExchangeFile},
    {"SettingsFile", SavedFileKind::SettingsFile},
};

// Every file under `folder` with its contents ("<folder>" for a folder).
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        files[name] = entry.is_regular_file() ? ReadFileBytes(entry.path()) : "<folder>";
    }
    return files;
}

class UnwritableSave : public testing::TestWithParam<std::tuple<Obstacle, FileCase>> {};

TEST_P(UnwritableSave, FailsNamingTheFileAndChangesNothing) {
    const auto& [obstacle, fileCase] = GetParam();
    const TempDir dir;
    const SavedFile file = MakeSavedFile(fileCase.kind);
    const fs::path path = obstacle.prepare(dir.Path(), file);
    const auto before = Snapshot(dir.Path());
    const std::string memoryBefore = file.memory();

    const auto saveFails = [&] {
        const SaveOutcome outcome = file.saveNew(path, nullptr);
        EXPECT_FALSE(outcome.saved);
        EXPECT_EQ(outcome.error, ExpectedError(file, obstacle.cause, path));
        EXPECT_EQ(file.memory(), memoryBefore);
        return !testing::Test::HasFailure();
    };
    if (obstacle.asNobody) {
        EXPECT_TRUE(RunAsNobody(saveFails));
    } else {
        saveFails();
    }
    EXPECT_EQ(Snapshot(dir.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(EachFile, UnwritableSave,
                         testing::Combine(testing::ValuesIn(kObstacles), testing::ValuesIn(kFiles)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

} // namespace
