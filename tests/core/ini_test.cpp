/*
 * Checks how Ini turns its font and column settings into thirteen text lines and back, through
 * files with Write and Read and in memory with ToBytes and FromBytes. Input for FromBytes often
 * starts as SampleLines and is then cut or spliced at fixed byte offsets, so editing a sample line
 * means counting them again. kDefaultFile stands for an untouched Ini, both as expected output and
 * as proof that refused input set no field.
 */
#include "settings/ini.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Line order is part of the format, since reading goes by position and not by key. m_col_4 comes
// last, which makes it the field where a missing or shifted line shows.
const std::string kDefaultFile = "m_font_label=Comic Sans Ms\r\n"
                                 "m_font_size=100\r\n"
                                 "m_font_bold=100\r\n"
                                 "m_font_italic=0\r\n"
                                 "m_font_underline=0\r\n"
                                 "m_font_strikeout=0\r\n"
                                 "m_font_color=0\r\n"
                                 "m_font_size_clist=120\r\n"
                                 "m_col_0=150\r\n"
                                 "m_col_1=150\r\n"
                                 "m_col_2=150\r\n"
                                 "m_col_3=150\r\n"
                                 "m_col_4=150\r\n";

// Thirteen lines with a value that differs from the default on every line.
std::string SampleLines(const std::string& lineEnd) {
    std::string bytes;
    // With \r\n the sample is 211 bytes: 18 + 2 for the label line, 199 up to the end of the
    // twelfth line, 12 for the last. The cuts and splices further down rest on these lengths.
    const char* lines[] = {"m_font_label=Arial", "m_font_size=120",      "m_font_bold=700",
                           "m_font_italic=1",    "m_font_underline=1",   "m_font_strikeout=1",
                           "m_font_color=255",   "m_font_size_clist=90", "m_col_0=10",
                           "m_col_1=11",         "m_col_2=12",           "m_col_3=13",
                           "m_col_4=14"};
    for (const char* line : lines) {
        bytes += line + lineEnd;
    }
    return bytes;
}

TEST(Ini, DefaultsAreWrittenAsThirteenCrLfLines) {
    TempDir folder;
    const fs::path path = folder.File("Garagiona.ini");
    ASSERT_TRUE(Ini().Write(path));
    EXPECT_EQ(ReadFileBytes(path), kDefaultFile);
}

TEST(Ini, WriteThenReadGivesTheSameFields) {
    TempDir folder;
    const fs::path path = folder.File("Garagiona.ini");
    Ini written;
    written.SetFontLabel(u"Liberation Serif \u00e8\u20ac");
    written.m_font_size = -105;
    written.m_font_bold = 700;
    written.m_font_italic = 255;
    written.m_font_underline = 1;
    written.m_font_strikeout = 2;
    written.m_font_color = 0xFFFFFFFFu; // written as -1
    written.m_font_size_clist = 0;
    written.m_col_0 = -1;
    written.m_col_4 = 2147483647;
    ASSERT_TRUE(written.Write(path));

    Ini read;
    ASSERT_TRUE(read.Read(path));
    EXPECT_EQ(read.FontLabel(), u"Liberation Serif \u00e8\u20ac");
    EXPECT_EQ(read.m_font_label, written.m_font_label);
    EXPECT_EQ(read.m_font_size, -105);
    EXPECT_EQ(read.m_font_bold, 700);
    EXPECT_EQ(read.m_font_italic, 255);
    EXPECT_EQ(read.m_font_underline, 1);
    EXPECT_EQ(read.m_font_strikeout, 2);
    EXPECT_EQ(read.m_font_color, 0xFFFFFFFFu);
    EXPECT_EQ(read.m_font_size_clist, 0);
    EXPECT_EQ(read.m_col_0, -1);
    EXPECT_EQ(read.m_col_1, 150);
    EXPECT_EQ(read.m_col_4, 2147483647);
    EXPECT_NE(ReadFileBytes(path).find("m_font_color=-1\r\n"), std::string::npos);
}

TEST(Ini, MissingOrUnreadableFileIsReportedAndChangesNothing) {
    TempDir folder;
    Ini ini;
    // Differs from the default 150, so a failed Read that reset the fields would be caught too.
    ini.m_col_2 = 7;
    std::string failure;
    EXPECT_FALSE(ini.Read(folder.File("missing.ini"), &failure));
    EXPECT_EQ(failure, "Impossibile leggere il file " + folder.File("missing.ini").string() +
                           ": il file non esiste.");
    EXPECT_FALSE(ini.Read(folder.Path(), &failure)); // a folder opens but cannot be read
    EXPECT_EQ(failure, "Impossibile leggere il file " + folder.Path().string() +
                           ": al suo posto c'è una cartella.");
    EXPECT_EQ(ini.m_col_2, 7);
    EXPECT_EQ(ini.FontLabel(), u"Comic Sans Ms");
}

TEST(Ini, UnwritableFileIsReportedAndKeptWhole) {
    TempDir folder;
    const fs::path path = folder.File("Garagiona.ini");
    WriteFileBytes(path, "old");
    // Replaces the whole mode: write permission goes, while the owner can still read the file for
    // the comparison below.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
    Ini ini;
    EXPECT_FALSE(ini.Write(path));
    EXPECT_EQ(ReadFileBytes(path), "old");
    std::string failure;
    const fs::path lost = folder.Path() / "no_such_folder" / "Garagiona.ini";
    EXPECT_FALSE(ini.Write(lost, &failure));
    EXPECT_EQ(failure, "Impossibile scrivere il file " + lost.string() + ".");
}

struct AcceptCase {
    const char* name;
    std::string bytes;
    bool fieldsSet;
    std::int32_t col4; // when set
};

class IniLineAcceptance : public testing::TestWithParam<AcceptCase> {};

// Twelve ended lines are the threshold. Below it FromBytes returns false and applies none of the
// lines, not even those it could read.
TEST_P(IniLineAcceptance, SetsAllFieldsOnlyFromTwelveLines) {
    const AcceptCase& c = GetParam();
    Ini ini;
    EXPECT_EQ(ini.FromBytes(c.bytes), c.fieldsSet);
    if (c.fieldsSet) {
        EXPECT_EQ(ini.FontLabel(), u"Arial");
        EXPECT_EQ(ini.m_font_size, 120);
        EXPECT_EQ(ini.m_col_3, 13);
        EXPECT_EQ(ini.m_col_4, c.col4);
    } else {
        EXPECT_EQ(ini.ToBytes(), kDefaultFile);
    }
}

std::string WithoutLastLines(std::string bytes, int lines) {
    for (int i = 0; i < lines; ++i) {
        // Starting at size - 2 steps over the final \n and finds the end of the line before it.
        // With no earlier \n, rfind gives npos and npos + 1 wraps to 0, which empties the string.
        // One pass takes the sample from 211 to 199 bytes.
        bytes.resize(bytes.rfind('\n', bytes.size() - 2) + 1);
    }
    return bytes;
}

std::string LongLine(std::size_t length) {
    // The key and its equal sign take 8 bytes, so length must be at least 8 or the unsigned
    // subtraction wraps.
    return "m_col_0=" + std::string(length - 8, '7');
}

INSTANTIATE_TEST_SUITE_P(
    Table, IniLineAcceptance,
    testing::Values(
        AcceptCase{"crlf", SampleLines("\r\n"), true, 14},
        AcceptCase{"lone_lf", SampleLines("\n"), true, 14},
        // The 13th value missing reads as empty, so the last width becomes 0.
        AcceptCase{"twelve_lines", WithoutLastLines(SampleLines("\r\n"), 1), true, 0},
        // A last line without its line end is not read.
        AcceptCase{"unterminated_last_line", SampleLines("\r\n") + "extra", true, 14},
        AcceptCase{"thirteenth_unterminated", SampleLines("\r\n").substr(0, 209), true, 0},
        AcceptCase{"eleven_lines", WithoutLastLines(SampleLines("\r\n"), 2), false, 0},
        AcceptCase{"twelve_lines_second_unterminated",
                   WithoutLastLines(SampleLines("\r\n"), 1).substr(0, 197), false, 0},
        AcceptCase{"empty", "", false, 0},
        // A line of 300 bytes stops the reading before it; one of 299 is read.
        AcceptCase{"line_of_300_bytes", SampleLines("\r\n").replace(0, 18, std::string(300, 'x')),
                   false, 0},
        AcceptCase{"line_of_299_bytes",
                   SampleLines("\r\n").replace(0, 18, std::string(293, 'x') + "=Arial"), true, 14}),
    [](const testing::TestParamInfo<AcceptCase>& info) { return std::string(info.param.name); });

TEST(Ini, LinesAfterTheThirteenthAreIgnored) {
    Ini ini;
    ASSERT_TRUE(ini.FromBytes(SampleLines("\r\n") + "m_col_5=99\r\n" + LongLine(400) + "\r\n"));
    EXPECT_EQ(ini.m_col_4, 14);
}

struct ValueCase {
    const char* name;
    const char* line2; // the line of m_font_size
    const char* line4; // the line of m_font_italic
    std::int32_t fontSize;
    std::uint8_t italic;
};

class IniValues : public testing::TestWithParam<ValueCase> {};

TEST_P(IniValues, ValueIsTheTextAfterTheFirstEqualSign) {
    const ValueCase& c = GetParam();
    std::string bytes = SampleLines("\r\n");
    // Both searched texts are 15 bytes long, hence the fixed count. The equal sign keeps the
    // search off the m_font_size_clist line.
    bytes.replace(bytes.find("m_font_size=120"), 15, c.line2);
    bytes.replace(bytes.find("m_font_italic=1"), 15, c.line4);
    Ini ini;
    ASSERT_TRUE(ini.FromBytes(bytes));
    EXPECT_EQ(ini.m_font_size, c.fontSize);
    EXPECT_EQ(ini.m_font_italic, c.italic);
}

// The number is taken from the start of the value: 1=2 gives 1, 12px gives 12, an empty value
// gives 0. The italic flag keeps the low byte, so 257 = 256 + 1 becomes 1 and -1 becomes 255. A
// line without an equal sign is all value.
INSTANTIATE_TEST_SUITE_P(
    Table, IniValues,
    testing::Values(ValueCase{"first_equal_sign", "m_font_size=1=2", "m_font_italic=1", 1, 1},
                    ValueCase{"leading_number", "m_font_size=12px", "m_font_italic=0", 12, 0},
                    ValueCase{"empty_value", "m_font_size=", "m_font_italic=", 0, 0},
                    ValueCase{"low_eight_bits", "m_font_size=100", "m_font_italic=257", 100, 1},
                    ValueCase{"negative_flag", "m_font_size=100", "m_font_italic=-1", 100, 255},
                    ValueCase{"no_equal_sign", "42", "3", 42, 3},
                    // Position counts, not the key.
                    ValueCase{"other_key", "m_col_4=77", "m_font_bold=5", 77, 5},
                    ValueCase{"misspelt_key", "m_fnot_sizee=88", "x=9", 88, 9}),
    [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

class FaceNameRoundTrip : public testing::TestWithParam<std::u16string> {};

TEST_P(FaceNameRoundTrip, SurvivesSaveAndReload) {
    Ini written;
    written.SetFontLabel(GetParam());
    written.m_col_4 = 3;
    Ini read;
    ASSERT_TRUE(read.FromBytes(written.ToBytes()));
    EXPECT_EQ(read.FontLabel(), GetParam());
    EXPECT_EQ(read.m_col_4, 3);
}

// Names with equal signs come back whole because only the first one in the line separates key and
// value. The cases are numbered since a test name cannot contain an equal sign.
INSTANTIATE_TEST_SUITE_P(Names, FaceNameRoundTrip,
                         testing::Values(u"Arial", u"Font=Bold", u"A=B=C", u"=Lead", u"Tail="),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(Ini, OnlyTheCrJustBeforeTheLfBelongsToTheLineEnd) {
    Ini ini;
    // Offset 18 is the \r\n of the label line; it becomes \r\r\n and the first \r stays in the
    // name.
    ASSERT_TRUE(ini.FromBytes(SampleLines("\r\n").replace(18, 2, "\r\r\n")));
    EXPECT_EQ(ini.FontLabel(), u"Arial\r");
    EXPECT_EQ(ini.m_col_4, 14);
}

TEST(Ini, FaceNameIsDecodedAsWindows1252) {
    std::string bytes = SampleLines("\r\n");
    bytes.replace(0, 18, "m_font_label=Caf\xe9 \x80");
    Ini ini;
    ASSERT_TRUE(ini.FromBytes(bytes));
    EXPECT_EQ(ini.FontLabel(), u"Caf\u00e9 \u20ac");
}

// Index 31 is kept for the terminator. Of the 40 letters, A to Z and a to e remain, 26 + 5 = 31,
// whether the name is set in memory or read from a line.
TEST(Ini, LongFaceNamesAreKeptOnTheirFirst31Characters) {
    const std::u16string name40 = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
    Ini fromMemory;
    fromMemory.SetFontLabel(name40);
    EXPECT_EQ(fromMemory.FontLabel(), name40.substr(0, 31));
    EXPECT_EQ(fromMemory.m_font_label[31], u'\0');

    std::string bytes = SampleLines("\r\n");
    bytes.replace(0, 18, "m_font_label=ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn");
    Ini fromFile;
    ASSERT_TRUE(fromFile.FromBytes(bytes));
    EXPECT_EQ(fromFile.FontLabel(), name40.substr(0, 31));
    EXPECT_EQ(fromFile.m_font_label[31], u'\0');
}

// Each of the four characters without a Windows-1252 byte is written as a question mark, and so is
// the \n inside the name. Written as it is, that \n would end the label line early and push the
// later values one line down. Reading cannot bring the lost characters back.
TEST(Ini, FaceNameCharactersOneByteCannotHoldKeepTheFileWhole) {
    Ini ini;
    ini.SetFontLabel(u"\u65b0\u7d30\u660e\u9ad4 Ming\nLight");
    const std::string bytes = ini.ToBytes();
    EXPECT_EQ(bytes.substr(0, bytes.find('\n') + 1), "m_font_label=???? Ming?Light\r\n");

    Ini read;
    ini.m_col_4 = 3;
    ASSERT_TRUE(read.FromBytes(ini.ToBytes()));
    EXPECT_EQ(read.FontLabel(), u"???? Ming?Light");
    EXPECT_EQ(read.m_col_4, 3);
}

} // namespace
