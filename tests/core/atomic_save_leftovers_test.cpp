// A save killed half-way leaves its temporary file ".<name>.tmp-<number>"
// beside the file. The next whole save of that file removes every such
// leftover, and nothing else: not the temporary files of another file, not a
// file of the user's whose name merely looks like one, not a folder or a link
// of that name, nor anything in a subfolder. A save that fails removes none.
#include "datafile/atomic_file.h"
#include "records/garagiona_error.h"

#include "support/failing_write.h"
#include "support/folder_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kOld = "the old register";
const std::string kNew(5000, 'n');
const std::string kLeftover(3000, 'k'); // a killed save's bytes

// Named as the save names its own temporary files.
const std::vector<std::string> kLeftovers = {".Garagiona.txt.tmp-1804289383",
                                             ".Garagiona.txt.tmp-7"};

// Like them, but not theirs.
const std::vector<std::string> kLookAlikes = {
    ".Garagiona.txt.tmp-",     ".Garagiona.txt.tmp-copia", ".Garagiona.txt.tmp-12a",
    "Garagiona.txt.tmp-42",    ".Garagiona.ini.tmp-42",    ".Garagiona.txt.tmp-42.bak",
    ".Garagiona.txt.tmp-0x10",
};

class AtomicSaveLeftovers : public testing::Test {
protected:
    void SetUp() override {
        WriteFileBytes(m_file, kOld);
        for (const std::string& name : kLeftovers) {
            WriteFileBytes(m_dir.File(name), kLeftover);
        }
        for (const std::string& name : kLookAlikes) {
            WriteFileBytes(m_dir.File(name), kLeftover);
        }
        fs::create_directory(m_dir.File(".Garagiona.txt.tmp-99"));
        fs::create_symlink(m_dir.File(kLookAlikes[1]), m_dir.File(".Garagiona.txt.tmp-98"));
        fs::create_directory(m_dir.File("sotto"));
        WriteFileBytes(m_dir.File("sotto") / ".Garagiona.txt.tmp-5", kLeftover);
    }

    // Every name planted but the leftovers, with the file itself.
    std::vector<std::string> WithoutLeftovers() const {
        std::vector<std::string> names = kLookAlikes;
        names.insert(names.end(),
                     {".Garagiona.txt.tmp-98", ".Garagiona.txt.tmp-99", "Garagiona.txt", "sotto"});
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir m_dir;
    fs::path m_file = m_dir.File("Garagiona.txt");
};

TEST_F(AtomicSaveLeftovers, AreRemovedByTheNextWholeSave) {
    WriteFileAtomically(m_file, kNew);

    EXPECT_EQ(ReadFileBytes(m_file), kNew);
    EXPECT_EQ(FolderFiles(m_dir.Path()), WithoutLeftovers());
    for (const std::string& name : kLookAlikes) {
        EXPECT_EQ(ReadFileBytes(m_dir.File(name)), kLeftover) << name;
    }
    EXPECT_TRUE(fs::is_directory(m_dir.File(".Garagiona.txt.tmp-99")));
    EXPECT_TRUE(fs::is_symlink(m_dir.File(".Garagiona.txt.tmp-98")));
    EXPECT_EQ(FolderFiles(m_dir.File("sotto")), std::vector<std::string>{".Garagiona.txt.tmp-5"});
}

TEST_F(AtomicSaveLeftovers, StayWhenTheSaveFails) {
    const std::vector<std::string> before = FolderFiles(m_dir.Path());
    EXPECT_THROW(WriteFileAtomically(m_file, kNew, FailingWriteAt(100)), GaragionaError);
    EXPECT_EQ(ReadFileBytes(m_file), kOld);
    EXPECT_EQ(FolderFiles(m_dir.Path()), before);
}

} // namespace
