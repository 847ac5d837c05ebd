// The file taken out of a zip archive: archives assembled here byte by byte,
// stored or deflated with zlib, and damaged on purpose.
#include "exchange/zip_entry.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A file written into a test archive. `method` is written as is; only 8 is
// deflated, any other keeps the bytes as they are.
struct Member {
    std::string name;
    std::string bytes;
    std::uint16_t method = 8;
    std::uint16_t flags = 0;
    std::uint32_t crcXor = 0;          // spoils the CRC written in the directory
    std::uint32_t extraClaimed = 0;    // added to the compressed size in the directory
    std::uint32_t uncompressedXor = 0; // spoils the uncompressed size in the directory
};

void Put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

std::string Deflate(const std::string& bytes) {
    z_stream stream{};
    EXPECT_EQ(
        deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY),
        Z_OK);
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::uint32_t Crc(const std::string& bytes) {
    return static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// Local headers and data, then the central directory, then its end record.
std::string Zip(const std::vector<Member>& members) {
    std::string local;
    std::string central;
    for (const Member& member : members) {
        const std::string data = member.method == 8 ? Deflate(member.bytes) : member.bytes;
        const std::uint32_t crc = Crc(member.bytes);
        const auto offset = static_cast<std::uint32_t>(local.size());
        std::string fields; // version needed .. uncompressed size, shared by both headers
        Put16(fields, 20);
        Put16(fields, member.flags);
        Put16(fields, member.method);
        Put16(fields, 0);      // time
        Put16(fields, 0x5821); // date
        Put32(fields, crc);
        Put32(fields, static_cast<std::uint32_t>(data.size()));
        Put32(fields, static_cast<std::uint32_t>(member.bytes.size()));
        Put32(local, 0x04034b50);
        local += fields;
        Put16(local, static_cast<std::uint32_t>(member.name.size()));
        Put16(local, 0);
        local += member.name + data;

        Put32(central, 0x02014b50);
        Put16(central, 20); // version made by
        Put16(central, 20);
        Put16(central, member.flags);
        Put16(central, member.method);
        Put16(central, 0);
        Put16(central, 0x5821);
        Put32(central, crc ^ member.crcXor);
        Put32(central, static_cast<std::uint32_t>(data.size()) + member.extraClaimed);
        Put32(central, static_cast<std::uint32_t>(member.bytes.size()) ^ member.uncompressedXor);
        Put16(central, static_cast<std::uint32_t>(member.name.size()));
        Put16(central, 0); // extra
        Put16(central, 0); // comment
        Put16(central, 0); // disk
        Put16(central, 0); // internal attributes
        Put32(central, 0); // external attributes
        Put32(central, offset);
        central += member.name;
    }
    std::string zip = local + central;
    Put32(zip, 0x06054b50);
    Put16(zip, 0);
    Put16(zip, 0);
    Put16(zip, static_cast<std::uint32_t>(members.size()));
    Put16(zip, static_cast<std::uint32_t>(members.size()));
    Put32(zip, static_cast<std::uint32_t>(central.size()));
    Put32(zip, static_cast<std::uint32_t>(local.size()));
    Put16(zip, 0);
    return zip;
}

const std::string kSync =
    "## Vehicle\n\"Panda\",\"\",\"0\",\"0\"\n## Log\n\"2024-03-15\",\"1000\"\n";
const std::string kOther = "altro file\n";

struct Case {
    const char* label;
    std::string archive;
    const char* suffix;
    const char* name;  // the file chosen, "" when none
    const char* bytes; // what is read, "" when it cannot be
    const char* why;   // a piece of the reason, "" when read
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.label;
}

std::vector<Case> Cases() {
    const std::string twoFiles = Zip({{"notes.txt", kOther, 0}, {"vehicle-7-sync.csv", kSync}});
    const std::string truncated = twoFiles.substr(0, twoFiles.size() - 10);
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
        {"zip64_sizes",
         Zip({{"vehicle-1-sync.csv", kSync, 8, 0, 0, 0,
               0xFFFFFFFF ^ static_cast<std::uint32_t>(kSync.size())}}),
         "-sync.csv", "vehicle-1-sync.csv", "", "ZIP64"},
    };
}

class ZipEntryTest : public ::testing::TestWithParam<Case> {};

TEST_P(ZipEntryTest, Reads) {
    const Case& c = GetParam();
    const ZipEntry entry = ReadZipEntry(c.archive, c.suffix);
    EXPECT_EQ(entry.found, std::string(c.why).empty());
    EXPECT_EQ(entry.name, c.name);
    EXPECT_EQ(entry.bytes, c.bytes);
    if (entry.found) {
        EXPECT_EQ(entry.why, "");
    } else {
        EXPECT_NE(entry.why.find(c.why), std::string::npos) << entry.why;
    }
}

INSTANTIATE_TEST_SUITE_P(Archives, ZipEntryTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.label);
                         });

TEST(ZipEntry, DeflatedRepetitiveFileComesBackWhole) {
    std::string big;
    for (int i = 0; i < 20000; ++i) {
        big += "\"2024-03-15\",\"1000\",\"35,5\"\n";
    }
    const ZipEntry entry = ReadZipEntry(Zip({{"vehicle-3-sync.csv", big}}), "-sync.csv");
    ASSERT_TRUE(entry.found) << entry.why;
    EXPECT_EQ(entry.bytes, big);
}

TEST(ZipEntry, LooksLikeZip) {
    EXPECT_TRUE(LooksLikeZip(Zip({{"a.csv", "x"}})));
    EXPECT_TRUE(LooksLikeZip(std::string("PK\x03\x04", 4)));
    EXPECT_FALSE(LooksLikeZip("PK\x03"));
    EXPECT_FALSE(LooksLikeZip("## Vehicle"));
    EXPECT_FALSE(LooksLikeZip(""));
}

} // namespace
