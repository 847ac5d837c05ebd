// The file taken out of a zip archive: archives assembled here byte by byte,
// stored or deflated with zlib, and damaged on purpose.
#include "exchange/zip_entry.h"

#include "support/zip_builder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The cases keep pointers into this string and kOther, so both must live unchanged as long as the
// tests run.
const std::string kSync =
    "## Vehicle\n\"Panda\",\"\",\"0\",\"0\"\n## Log\n\"2024-03-15\",\"1000\"\n";
const std::string kOther = "altro file\n";

// One archive with the expected result of reading it. An empty `why` means that the read must
// succeed.
struct Case {
    const char* label;
    std::string archive;
    const char* suffix;
    const char* name;  // the file chosen, "" when none
    const char* bytes; // what is read, "" when it cannot be
    const char* why;   // a piece of the reason, "" when read
};

// GoogleTest finds this by argument lookup and prints the label in place of the raw members.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.label;
}

std::uint32_t U32At(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

std::string WithU32(std::string bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
    }
    return bytes;
}

// An archive of one file, without a comment, whose central directory says
// its offset is `at`.
std::string WithDirectoryAt(std::uint32_t at) {
    const std::string archive = Zip({{"vehicle-1-sync.csv", kSync}});
    return WithU32(archive, archive.size() - 22 + 16, at);
}

// The same whose file's local header is said to be at `at`.
std::string WithLocalHeaderAt(std::uint32_t at) {
    const std::string archive = Zip({{"vehicle-1-sync.csv", kSync}});
    const std::uint32_t directory = U32At(archive, archive.size() - 22 + 16);
    return WithU32(archive, directory + 42, at);
}

const std::string kUnreadableIndex =
    "L'archivio zip è danneggiato: l'indice dei file non è leggibile.";

std::vector<Case> Cases() {
    const std::string twoFiles = Zip({{"notes.txt", kOther, 0}, {"vehicle-7-sync.csv", kSync}});
    const std::string truncated = twoFiles.substr(0, twoFiles.size() - 10);
    const auto size = static_cast<std::uint32_t>(Zip({{"vehicle-1-sync.csv", kSync}}).size());
    return {
        {"stored", Zip({{"vehicle-1-sync.csv", kSync, 0}}), "-sync.csv", "vehicle-1-sync.csv",
         kSync.c_str(), ""},
        {"deflated", Zip({{"vehicle-1-sync.csv", kSync}}), "-sync.csv", "vehicle-1-sync.csv",
         kSync.c_str(), ""},
        {"suffix_picks_second", twoFiles, "-sync.csv", "vehicle-7-sync.csv", kSync.c_str(), ""},
        {"empty_suffix_skips_folder", Zip({{"backup/", "", 0}, {"notes.txt", kOther}}), "",
         "notes.txt", kOther.c_str(), ""},
        {"empty_file_deflated", Zip({{"vehicle-2-sync.csv", ""}}), "-sync.csv",
         "vehicle-2-sync.csv", "", ""},
        {"no_matching_file", Zip({{"notes.txt", kOther}}), "-sync.csv", "", "",
         "non contiene un file il cui nome finisce in \"-sync.csv\""},
        {"empty_archive", Zip({}), "", "", "", "non contiene file"},
        {"not_a_zip", kSync, "-sync.csv", "", "", "non è un archivio zip"},
        {"empty_bytes", "", "-sync.csv", "", "", "non è un archivio zip"},
        {"truncated", truncated, "-sync.csv", "", "", "incompleto"},
        {"wrong_crc", Zip({{"vehicle-1-sync.csv", kSync, 8, 0, 0x10}}), "-sync.csv",
         "vehicle-1-sync.csv", "", "controllo CRC"},
        {"unsupported_method", Zip({{"vehicle-1-sync.csv", kSync, 14}}), "-sync.csv",
         "vehicle-1-sync.csv", "", "metodo non supportato (14)"},
        {"encrypted", Zip({{"vehicle-1-sync.csv", kSync, 0, 1}}), "-sync.csv", "vehicle-1-sync.csv",
         "", "cifrato"},
        {"size_beyond_buffer", Zip({{"vehicle-1-sync.csv", kSync, 8, 0, 0, 100000}}), "-sync.csv",
         "vehicle-1-sync.csv", "", "troncato"},
        {"uncompressed_size_lies", Zip({{"vehicle-1-sync.csv", kSync, 8, 0, 0, 0, 1}}), "-sync.csv",
         "vehicle-1-sync.csv", "", "danneggiato"},
        {"stored_sizes_differ", Zip({{"vehicle-1-sync.csv", kSync, 0, 0, 0, 0, 1}}), "-sync.csv",
         "vehicle-1-sync.csv", "", "danneggiato"},
        {"larger_than_bound", Zip({{"vehicle-1-sync.csv", kSync, 8, 0, 0, 0, 0x08000000}}),
         "-sync.csv", "vehicle-1-sync.csv", "", "più grande di 64 MiB"},
        // Offsets beyond the file, just past its end and far past it, where
        // a read would fault.
        {"local_header_past_the_end", WithLocalHeaderAt(size), "-sync.csv", "vehicle-1-sync.csv",
         "", "Il file \"vehicle-1-sync.csv\" nell'archivio zip è danneggiato."},
        {"local_header_far_beyond", WithLocalHeaderAt(0x7FFFFFF0), "-sync.csv",
         "vehicle-1-sync.csv", "",
         "Il file \"vehicle-1-sync.csv\" nell'archivio zip è danneggiato."},
        {"directory_past_the_end", WithDirectoryAt(size), "-sync.csv", "", "",
         kUnreadableIndex.c_str()},
        {"directory_far_beyond", WithDirectoryAt(0x7FFFFFF0), "-sync.csv", "", "",
         kUnreadableIndex.c_str()},
        // The name quoted as visible text: no escape sequence reaches a terminal.
        {"name_with_control_characters", Zip({{"vehicle-\x1b[2J\a\r\n-sync.csv", kSync, 14}}),
         "-sync.csv", "vehicle-\x1b[2J\a\r\n-sync.csv", "",
         "Il file \"vehicle-\\x1b[2J\\x07\\r\\n-sync.csv\" nell'archivio zip è compresso con un "
         "metodo non supportato (14)."},
        // Sizes that say "in the ZIP64 record" with no such record: the
        // directory is not readable.
        {"zip64_sizes_without_their_record",
         Zip({{"vehicle-1-sync.csv", kSync, 8, 0, 0, 0,
               0xFFFFFFFF ^ static_cast<std::uint32_t>(kSync.size())}}),
         "-sync.csv", "", "", kUnreadableIndex.c_str()},
    };
}

class ZipEntryTest : public ::testing::TestWithParam<Case> {};

TEST_P(ZipEntryTest, Reads) {
    const Case& c = GetParam();
    const ZipEntry entry = ReadZipEntry(c.archive, c.suffix);
    EXPECT_EQ(entry.found, std::string(c.why).empty());
    // The name is compared on failure too: a file that was chosen but could not be read keeps its
    // name, as in wrong_crc, while no_matching_file expects none.
    EXPECT_EQ(entry.name, c.name);
    EXPECT_EQ(entry.bytes, c.bytes);
    if (entry.found) {
        EXPECT_EQ(entry.why, "");
    } else {
        // Only a piece of the reason is looked for, so the words around it may change.
        EXPECT_NE(entry.why.find(c.why), std::string::npos) << entry.why;
    }
}

INSTANTIATE_TEST_SUITE_P(Archives, ZipEntryTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // The label becomes part of the test name, so each must be unique and
                             // made of letters, digits and underscores.
                             return std::string(info.param.label);
                         });

TEST(ZipEntry, DeflatedRepetitiveFileComesBackWhole) {
    std::string big;
    // Each row has 27 bytes, 540000 in all, and deflates to a small fraction of that, so the
    // reader must produce far more output than it takes in.
    for (int i = 0; i < 20000; ++i) {
        big += "\"2024-03-15\",\"1000\",\"35,5\"\n";
    }
    const ZipEntry entry = ReadZipEntry(Zip({{"vehicle-3-sync.csv", big}}), "-sync.csv");
    ASSERT_TRUE(entry.found) << entry.why;
    EXPECT_EQ(entry.bytes, big);
}

TEST(ZipEntry, LooksLikeZip) {
    EXPECT_TRUE(LooksLikeZip(Zip({{"a.csv", "x"}})));
    // The four signature bytes are enough, with no readable archive behind them; three are not.
    EXPECT_TRUE(LooksLikeZip(std::string("PK\x03\x04", 4)));
    EXPECT_FALSE(LooksLikeZip("PK\x03"));
    EXPECT_FALSE(LooksLikeZip("## Vehicle"));
    EXPECT_FALSE(LooksLikeZip(""));
}

} // namespace

namespace {

// A file chosen by its name after the last '/', without regard to case: the
// table of a Car Report folder, zipped with or without the folder.
TEST(ZipEntry, NamedFileIsChosenByItsLastPathPart) {
    const std::string archive = Zip({{"CSV/oldcar.csv", kOther},
                                     {"Car Report CSV/", "", 0},
                                     {"Car Report CSV/Car.CSV", kSync},
                                     {"car.csv", kOther}});
    const ZipEntry entry = ReadZipEntryNamed(archive, "car.csv");
    ASSERT_TRUE(entry.found) << entry.why;
    EXPECT_EQ(entry.name, "Car Report CSV/Car.CSV");
    EXPECT_EQ(entry.bytes, kSync);

    const ZipEntry missing = ReadZipEntryNamed(archive, "refueling.csv");
    EXPECT_FALSE(missing.found);
    EXPECT_EQ(missing.why, "L'archivio zip non contiene il file \"refueling.csv\".");
}

} // namespace
