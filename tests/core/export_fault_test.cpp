// The spreadsheet and the calendar where they cannot be written: a folder
// without the write bit, a missing folder, a read-only file, a disk that
// fills at any point of the file, a temporary folder that cannot be used.
// Each fails with a message naming the file; the old file, if any, stays
// whole and nothing is left beside it nor in the temporary folder.
#include "exchange/calendar_export.h"
#include "exchange/spreadsheet_export.h"
#include "records/garagiona_error.h"
#include "support/as_nobody.h"
#include "support/failing_write.h"
#include "support/family_register.h"
#include "support/folder_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>

namespace fs = std::filesystem;

namespace {

struct ExportKind {
    const char* name;
    const char* fileName;
    // Writes the family register to `path`, through `write` when given.
    void (*save)(const fs::path& path, const WriteFunction* write);
};

void SaveSpreadsheet(const fs::path& path, const WriteFunction* write) {
    if (write != nullptr) {
        WriteSpreadsheetFile(path, FamilyRegister(), FamilyToday(), *write);
    } else {
        WriteSpreadsheetFile(path, FamilyRegister(), FamilyToday());
    }
}

void SaveCalendar(const fs::path& path, const WriteFunction* write) {
    if (write != nullptr) {
        WriteCalendarFile(path, FamilyRegister(), FamilyToday(), std::nullopt, *write);
    } else {
        WriteCalendarFile(path, FamilyRegister(), FamilyToday(), std::nullopt);
    }
}

constexpr ExportKind kKinds[] = {
    {"Spreadsheet", "GARAGIONA.xlsx", &SaveSpreadsheet},
    {"Calendar", "GARAGIONA scadenze.ics", &SaveCalendar},
};

void PrintTo(const ExportKind& kind, std::ostream* out) {
    *out << kind.name;
}

// The error of a save, or "" when it went through.
std::string ErrorOf(const ExportKind& kind, const fs::path& path,
                    const WriteFunction* write = nullptr) {
    try {
        kind.save(path, write);
    } catch (const GaragionaError& error) {
        return error.what();
    }
    return "";
}

std::string Named(std::string cause, const fs::path& path) {
    cause.replace(cause.find("%1"), 2, fs::absolute(path).string());
    return cause;
}

// Every file under `folder` with its contents ("<folder>" for a folder).
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        files[name] = entry.is_regular_file() ? ReadFileBytes(entry.path()) : "<folder>";
    }
    return files;
}

// TMPDIR set to a folder of the test's own for as long as it runs, so that
// what the spreadsheet's writer leaves there is seen.
class OwnTemporaryFolder {
public:
    explicit OwnTemporaryFolder(const fs::path& folder) {
        if (const char* old = std::getenv("TMPDIR")) {
            m_old = old;
        }
        fs::create_directory(folder);
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    OwnTemporaryFolder(const OwnTemporaryFolder&) = delete;
    OwnTemporaryFolder& operator=(const OwnTemporaryFolder&) = delete;
    ~OwnTemporaryFolder() {
        if (m_old) {
            ::setenv("TMPDIR", m_old->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }

private:
    std::optional<std::string> m_old;
};

class ExportFault : public testing::TestWithParam<ExportKind> {
protected:
    void SetUp() override {
        fs::create_directory(m_folder);
        fs::permissions(m_dir.Path(), fs::perms(0755));
        GiveToNobody(m_temporary);
    }

    // Nothing is left in the temporary folder.
    void ExpectTemporaryFolderEmpty() const {
        EXPECT_EQ(FolderFiles(m_temporary), std::vector<std::string>{});
    }

    TempDir m_dir;
    fs::path m_temporary = m_dir.File("tmp");
    OwnTemporaryFolder m_ownTemporary{m_temporary};
    fs::path m_folder = m_dir.File("documenti");
    fs::path m_path = m_folder / GetParam().fileName;
};

TEST_P(ExportFault, AFolderWithoutTheWriteBitIsRefused) {
    WriteFileBytes(m_path, "il vecchio file");
    GiveToNobody(m_path);
    GiveToNobody(m_folder);
    fs::permissions(m_folder, fs::perms(0555));
    const auto before = Snapshot(m_folder);
    EXPECT_TRUE(RunAsNobody([&] {
        EXPECT_EQ(ErrorOf(GetParam(), m_path), Named("Accesso negato a %1.", m_path));
        return !testing::Test::HasFailure();
    }));
    EXPECT_EQ(Snapshot(m_folder), before);
    ExpectTemporaryFolderEmpty();
    fs::permissions(m_folder, fs::perms(0755));
}

TEST_P(ExportFault, AMissingFolderIsNamed) {
    const fs::path path = m_folder / "manca" / GetParam().fileName;
    EXPECT_EQ(ErrorOf(GetParam(), path), Named("Impossibile scrivere il file %1.", path));
    EXPECT_EQ(FolderFiles(m_folder), std::vector<std::string>{});
    ExpectTemporaryFolderEmpty();
}

TEST_P(ExportFault, AReadOnlyFileStaysAsItWas) {
    WriteFileBytes(m_path, "il vecchio file");
    fs::permissions(m_path, fs::perms(0444));
    EXPECT_EQ(ErrorOf(GetParam(), m_path), Named("Accesso negato a %1.", m_path));
    EXPECT_EQ(ReadFileBytes(m_path), "il vecchio file");
    EXPECT_EQ(FolderFiles(m_folder), std::vector<std::string>{GetParam().fileName});
}

// The disk fills at the first byte, in the middle, at the last byte: the old
// file whole, nothing beside it; then a save with room writes it all.
TEST_P(ExportFault, ADiskThatFillsLeavesTheOldFileWhole) {
    ASSERT_EQ(ErrorOf(GetParam(), m_path), "");
    const std::string whole = ReadFileBytes(m_path);
    ASSERT_GT(whole.size(), 1000u);
    WriteFileBytes(m_path, "il vecchio file");
    for (const std::size_t failAt : {std::size_t{0}, whole.size() / 2, whole.size() - 1}) {
        const WriteFunction write = FailingWriteAt(failAt, ENOSPC);
        EXPECT_EQ(ErrorOf(GetParam(), m_path, &write),
                  Named("Disco pieno durante l'accesso a %1.", m_path))
            << "at byte " << failAt;
        EXPECT_EQ(ReadFileBytes(m_path), "il vecchio file") << "at byte " << failAt;
        EXPECT_EQ(FolderFiles(m_folder), std::vector<std::string>{GetParam().fileName});
    }
    ExpectTemporaryFolderEmpty();
    ASSERT_EQ(ErrorOf(GetParam(), m_path), "");
    EXPECT_EQ(ReadFileBytes(m_path), whole);
}

INSTANTIATE_TEST_SUITE_P(EachFile, ExportFault, testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// libxlsxwriter writes the file into a folder of its own under the temporary
// folder first: when none can be made there, the message names the file and
// the temporary folder, and nothing is written.
TEST(SpreadsheetScratchFault, ATemporaryFolderThatCannotBeUsedIsSaid) {
    const TempDir dir;
    fs::permissions(dir.Path(), fs::perms(0755));
    const fs::path temporary = dir.File("tmp");
    const OwnTemporaryFolder own(temporary);
    GiveToNobody(temporary);
    fs::permissions(temporary, fs::perms(0555));
    const fs::path folder = dir.File("documenti");
    fs::create_directory(folder);
    GiveToNobody(folder);
    const fs::path path = folder / "GARAGIONA.xlsx";
    EXPECT_TRUE(RunAsNobody([&] {
        EXPECT_EQ(ErrorOf(kKinds[0], path), "Impossibile scrivere il file " + path.string() +
                                                ": la cartella temporanea " + temporary.string() +
                                                " non si può usare (accesso negato).");
        return !testing::Test::HasFailure();
    }));
    EXPECT_EQ(FolderFiles(folder), std::vector<std::string>{});
    EXPECT_EQ(FolderFiles(temporary), std::vector<std::string>{});
    fs::permissions(temporary, fs::perms(0755));
}

} // namespace
