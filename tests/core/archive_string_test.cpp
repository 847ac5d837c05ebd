// The data file's form of a text written straight from its Windows-1252
// bytes.
#include "datafile/archive_string.h"
#include "records/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string FormOfCp1252(std::string_view bytes) {
    std::string out(ArchiveStringBytes(bytes.size()), '\0');
    EXPECT_EQ(PutArchiveStringCp1252(out.data(), bytes), out.data() + out.size());
    return out;
}

TEST(ArchiveStringCp1252, BytesOfTheForm) {
    using namespace std::string_literals;
    EXPECT_EQ(FormOfCp1252(""), "\xFF\xFE\xFF\x00"s);
    // The euro sign is U+20AC, 0xE8 is U+00E8.
    EXPECT_EQ(FormOfCp1252("A\x80\xE8"), "\xFF\xFE\xFF\x03"
                                         "A\x00\xAC\x20\xE8\x00"s);
    // Eight ASCII bytes taken at once, then 0x9F, U+0178.
    EXPECT_EQ(FormOfCp1252("abcdefgh\x9F"), "\xFF\xFE\xFF\x09"
                                            "a\x00"
                                            "b\x00"
                                            "c\x00"
                                            "d\x00"
                                            "e\x00"
                                            "f\x00"
                                            "g\x00"
                                            "h\x00"
                                            "\x78\x01"s);
    // 300 units: the length after FF in two bytes.
    const std::string form = FormOfCp1252(std::string(300, 'x'));
    EXPECT_EQ(form.substr(0, 7), "\xFF\xFE\xFF\xFF\x2C\x01"
                                 "x"s);
    EXPECT_EQ(form.size(), 7U + 599U);
}

// Texts of 1 to 20 bytes, taken four or eight at a time with a last group
// overlapping the one before: all ASCII, then with the euro sign (0x80,
// U+20AC) at each place in turn.
TEST(ArchiveStringCp1252, TextsOfEveryShortLengthWithTheEuroSignAtEveryPlace) {
    using namespace std::string_literals;
    for (std::size_t n = 1; n <= 20; ++n) {
        // The units of n bytes, "a" but at `euro` (n for none).
        const auto units = [n](std::size_t euro) {
            std::string bytes;
            for (std::size_t i = 0; i < n; ++i) {
                bytes += i == euro ? "\xAC\x20"s : "a\x00"s;
            }
            return bytes;
        };
        const std::string head = "\xFF\xFE\xFF"s + static_cast<char>(n);
        EXPECT_EQ(FormOfCp1252(std::string(n, 'a')), head + units(n)) << n;
        for (std::size_t euro = 0; euro < n; ++euro) {
            std::string bytes(n, 'a');
            bytes[euro] = '\x80';
            EXPECT_EQ(FormOfCp1252(bytes), head + units(euro)) << n << " " << euro;
        }
    }
}

// Every byte, alone and after eight ASCII bytes: the form of the text that
// DecodeCp1252 makes of the same bytes.
TEST(ArchiveStringCp1252, TheFormOfTheDecodedText) {
    for (int value = 0; value < 256; ++value) {
        for (const std::string& before : {std::string(), std::string("12345678")}) {
            const std::string bytes = before + static_cast<char>(value) + "z";
            const std::u16string text = DecodeCp1252(bytes);
            std::string expected(ArchiveStringBytes(text.size()), '\0');
            PutArchiveString(expected.data(), text);
            EXPECT_EQ(FormOfCp1252(bytes), expected) << value;
        }
    }
}

} // namespace
