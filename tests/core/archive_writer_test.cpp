#include "datafile/archive_reader.h"
#include "datafile/archive_writer.h"

#include "support/archive_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// "02 00 FF FF" -> the four bytes.
std::string Hex(std::string_view text) {
    std::string bytes;
    // Each step covers two digits and the space after them, so exactly one space must separate the
    // pairs.
    for (std::size_t i = 0; i < text.size(); i += 3) {
        bytes.push_back(static_cast<char>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

std::string Repeat(std::string_view hex, int times) {
    std::string bytes;
    for (int i = 0; i < times; ++i) {
        bytes += Hex(hex);
    }
    return bytes;
}

std::unique_ptr<CRecDx> Vehicle(std::u16string plate = {}, std::u16string type = {}) {
    // Called without arguments this gives the blank vehicle, which is written as five empty texts
    // and five zero counts.
    auto vehicle = std::make_unique<CRecDx>();
    vehicle->SetText(CRecDx::Targa, std::move(plate));
    vehicle->SetText(CRecDx::Tipo, std::move(type));
    return vehicle;
}

// Two vehicles: AB123CD, Auto, with one filled Bollo entry and one blank entry
// in each other category; then the trailing blank vehicle with no entries.
VehicleArray ExampleRegister() {
    VehicleArray vehicles;
    vehicles.push_back(Vehicle(u"AB123CD", u"Auto"));
    CRecDx& car = *vehicles.back();
    car.SetEntryText(Category::Bollo, 0, CRecSx::Data, u"01/02/2012");
    car.SetEntryText(Category::Bollo, 0, CRecSx::Descrizione, u"Bollo");
    car.SetEntryText(Category::Bollo, 0, CRecSx::Importo, u"120,50");
    // Bollo is left out on purpose of the later check: it is written with a count of 1 and no
    // trailing blank, so the entry the reader adds becomes visible when the bytes are read back.
    for (Category c : {Category::Revisione, Category::Assicurazione, Category::Manutenzione,
                       Category::Carburante}) {
        car.EnsureBlankEntry(c);
    }
    vehicles.push_back(Vehicle());
    return vehicles;
}

// The 260 bytes of the example register, row by row with their offsets.
std::string ExampleBytes() {
    const std::string emptyText = "FF FE FF 00";
    // A new class is FF FF, schema 1, the name length and the name. A known class is its index
    // with 0x8000 added, low byte first. The first vehicle takes indices 1 for its class and 2 for
    // itself, the Bollo entry 3 and 4, so the later entries carry 03 80 and the second vehicle 01
    // 80. A text is FF FE FF, its length in units, then two bytes per unit: AB123CD at 14 takes 4
    // + 14 bytes, so the next row starts at 32.
    const std::pair<std::size_t, std::string> rows[] = {
        {0, Hex("02 00")},
        {2, Hex("FF FF 01 00 06 00 43 52 65 63 44 78")},
        {14, Hex("FF FE FF 07 41 00 42 00 31 00 32 00 33 00 43 00 44 00")},
        {32, Hex("FF FE FF 04 41 00 75 00 74 00 6F 00")},
        {44, Repeat(emptyText, 3)},
        {56, Hex("01 00")},
        {58, Hex("FF FF 01 00 06 00 43 52 65 63 53 78")},
        {70, Hex("FF FE FF 0A 30 00 31 00 2F 00 30 00 32 00 2F 00 32 00 30 00 31 00 32 00")},
        {94, Hex("FF FE FF 05 42 00 6F 00 6C 00 6C 00 6F 00")},
        {108, Hex("FF FE FF 06 31 00 32 00 30 00 2C 00 35 00 30 00")},
        {124, Repeat(emptyText, 2)},
        {132, Hex("01 00")},
        {134, Hex("03 80")},
        {136, Repeat(emptyText, 5)},
        {156, Hex("01 00 03 80") + Repeat(emptyText, 5)},
        {180, Hex("01 00 03 80") + Repeat(emptyText, 5)},
        {204, Hex("01 00 03 80") + Repeat(emptyText, 5)},
        {228, Hex("01 80")},
        {230, Repeat(emptyText, 5)},
        {250, Repeat("00 00", 5)},
    };
    std::string bytes;
    for (const auto& [offset, row] : rows) {
        // Checking each offset reports a slip in the table at its own row, not merely as a wrong
        // total.
        EXPECT_EQ(bytes.size(), offset);
        bytes += row;
    }
    return bytes;
}

TEST(ArchiveWriter, WritesTheTwoVehicleExampleByteForByte) {
    const std::string expected = ExampleBytes();
    ASSERT_EQ(expected.size(), 260u);
    EXPECT_EQ(WriteArchive(ExampleRegister()), expected);
}

TEST(ArchiveWriter, ReadsTheTwoVehicleExampleBackWithTrailingBlankEntries) {
    VehicleArray vehicles;
    ReadArchive(ExampleBytes(), "Garagiona.txt", vehicles);
    ASSERT_EQ(vehicles.size(), 2u);
    const CRecDx& car = *vehicles[0];
    EXPECT_EQ(car.m_text[CRecDx::Targa], u"AB123CD");
    EXPECT_EQ(car.m_text[CRecDx::Tipo], u"Auto");
    // One filled entry was stored, so the reader adds a blank one. The other categories already
    // end in a blank entry and stay at one.
    ASSERT_EQ(car.Entries(Category::Bollo).size(), 2u);
    EXPECT_EQ(car.GetEntryText(Category::Bollo, 0, CRecSx::Data), u"01/02/2012");
    EXPECT_EQ(car.GetEntryText(Category::Bollo, 0, CRecSx::Descrizione), u"Bollo");
    EXPECT_EQ(car.GetEntryText(Category::Bollo, 0, CRecSx::Importo), u"120,50");
    EXPECT_TRUE(car.Entries(Category::Bollo)[1].IsBlank());
    for (Category c : kAllCategories) {
        EXPECT_TRUE(car.Entries(c).back().IsBlank());
        // The second vehicle had no entries: reading it gave it one blank entry each.
        EXPECT_EQ(vehicles[1]->Entries(c).size(), 1u);
    }
    EXPECT_EQ(car.Entries(Category::Carburante).size(), 1u);
}

TEST(ArchiveWriter, FirstSaveOfTheBlankRegisterIs44Bytes) {
    VehicleArray vehicles;
    vehicles.push_back(Vehicle());
    // The 44 bytes are 2 for the count, 12 for the class tag, 20 for the texts and 10 for the
    // counts.
    EXPECT_EQ(WriteArchive(vehicles), Hex("01 00 FF FF 01 00 06 00 43 52 65 63 44 78") +
                                          Repeat("FF FE FF 00", 5) + Repeat("00 00", 5));
}

struct LengthForm {
    const char* name;
    std::size_t length;
    const char* header; // the bytes before the code units
};

class ArchiveStringLength : public testing::TestWithParam<LengthForm> {};

TEST_P(ArchiveStringLength, UsesTheShortestFormAndReadsItBack) {
    const LengthForm& form = GetParam();
    VehicleArray vehicles;
    vehicles.push_back(Vehicle(std::u16string(form.length, u'\u00E8')));
    const std::string bytes = WriteArchive(vehicles);
    const std::string header = Hex(form.header);
    constexpr std::size_t kPlateAt = 14;
    EXPECT_EQ(bytes.substr(kPlateAt, header.size()), header);
    // Starts from the 44-byte blank register, swaps the 4-byte empty text for the new header and
    // adds two bytes per unit. For 255 units that is 44 + 6 - 4 + 510 = 556.
    EXPECT_EQ(bytes.size(), 44 + header.size() - 4 + 2 * form.length);

    VehicleArray read;
    ReadArchive(bytes, "x", read);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->m_text[CRecDx::Targa], vehicles[0]->m_text[CRecDx::Targa]);
}

// Each row stands beside a switch of form. 254 is the last length that fits in one byte, because
// FF announces the 16-bit field. 0xFFFD is the last 16-bit length: 0xFFFE already takes 32 bits,
// unlike an entry count of the same value, which stays in two bytes.
INSTANTIATE_TEST_SUITE_P(
    Forms, ArchiveStringLength,
    testing::Values(LengthForm{"Empty", 0, "FF FE FF 00"}, LengthForm{"Len254", 254, "FF FE FF FE"},
                    LengthForm{"Len255", 255, "FF FE FF FF FF 00"},
                    LengthForm{"Len0xFFFD", 0xFFFD, "FF FE FF FF FD FF"},
                    LengthForm{"Len0xFFFE", 0xFFFE, "FF FE FF FF FF FF FE FF 00 00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArchiveWriter, CountsOfFFFEAndMoreTakeThe32BitForm) {
    for (std::size_t count : {std::size_t{0xFFFE}, std::size_t{0xFFFF}}) {
        VehicleArray vehicles;
        vehicles.push_back(Vehicle());
        EntryArray& entries = vehicles[0]->Entries(Category::Bollo);
        for (std::size_t i = 0; i < count; ++i) {
            entries.emplace_back();
        }
        const std::string bytes = WriteArchive(vehicles);
        // The count of 2 bytes, the tag of 12 and five empty texts of 4 bytes each come first.
        constexpr std::size_t kBolloCountAt = 34;
        // 0xFFFE still fits in the 16-bit field. 0xFFFF is the mark for a wider one, so that count
        // is written as the mark followed by 32 bits.
        const std::string expected = count == 0xFFFE ? Hex("FE FF") : Hex("FF FF FF FF 00 00");
        EXPECT_EQ(bytes.substr(kBolloCountAt, expected.size()), expected) << count;

        VehicleArray read;
        ReadArchive(bytes, "x", read);
        // The last stored entry is blank, so the reader adds none and the count comes back
        // unchanged.
        EXPECT_EQ(read[0]->Entries(Category::Bollo).size(), count) << count;
    }
}

TEST(ArchiveWriter, LaterRecordsOfAClassUseTheKnownClassTag) {
    VehicleArray vehicles;
    vehicles.push_back(Vehicle(u"AA111AA", u"Auto"));
    vehicles[0]->SetEntryText(Category::Bollo, 0, CRecSx::Descrizione, u"a");
    vehicles[0]->SetEntryText(Category::Bollo, 1, CRecSx::Descrizione, u"b");
    vehicles.push_back(Vehicle());
    const std::string bytes = WriteArchive(vehicles);
    EXPECT_NE(bytes.find(Hex("02 00 FF FF 01 00 06 00 43 52 65 63 53 78")), std::string::npos);
    // The second entry: class 3, an empty Data, then the single unit b as Descrizione.
    EXPECT_NE(bytes.find(Hex("03 80 FF FE FF 00 FF FE FF 01 62 00")), std::string::npos);
    // The blank vehicle fills the last 32 bytes: 2 for its tag, 20 for the texts, 10 for the
    // counts.
    EXPECT_EQ(bytes.substr(bytes.size() - 32, 2), Hex("01 80"));
}

TEST(ArchiveWriter, EntryClassIndexGrowsWhenFirstVehiclesHaveNoEntries) {
    VehicleArray vehicles;
    vehicles.push_back(Vehicle(u"AA111AA")); // class 1, object 2
    vehicles.push_back(Vehicle(u"BB222BB")); // object 3
    vehicles[1]->SetEntryText(Category::Revisione, 0, CRecSx::Data, u"01/01/2020"); // class 4
    vehicles[1]->SetEntryText(Category::Revisione, 1, CRecSx::Data, u"01/01/2021");
    const std::string bytes = WriteArchive(vehicles);
    EXPECT_NE(bytes.find(Hex("04 80")), std::string::npos);
    // Index 3 went to the second vehicle, so 03 80 would name an object where a class is needed.
    EXPECT_EQ(bytes.find(Hex("03 80")), std::string::npos);
}

struct LargeIndexCase {
    const char* name;
    int emptyVehicles; // vehicles without entries before the one with entries
    const char* secondEntryTag;
};

class ArchiveKnownClassForm : public testing::TestWithParam<LargeIndexCase> {};

// The entry class gets index emptyVehicles + 3 (class 1, the vehicles, the
// vehicle holding entries): past 0x7FFE it is written in the large form.
TEST_P(ArchiveKnownClassForm, SwitchesToTheLargeFormAtIndex7FFF) {
    const LargeIndexCase& c = GetParam();
    VehicleArray vehicles;
    for (int i = 0; i < c.emptyVehicles; ++i) {
        vehicles.push_back(Vehicle());
    }
    vehicles.push_back(Vehicle(u"ZZ999ZZ", u"Furgone"));
    for (int i = 0; i < 2; ++i) {
        vehicles.back()->SetEntryText(Category::Manutenzione, i, CRecSx::Importo, u"1,00");
    }
    const std::string bytes = WriteArchive(vehicles);
    // The first entry carries the class description, so the search is for the second: its tag,
    // empty Data and Descrizione, then the header of the four units in 1,00.
    const std::string entry = Hex(c.secondEntryTag) + Repeat("FF FE FF 00", 2) + Hex("FF FE FF 04");
    EXPECT_NE(bytes.find(entry), std::string::npos);

    VehicleArray read;
    ReadArchive(bytes, "x", read);
    ASSERT_EQ(read.size(), vehicles.size());
    const CRecDx& last = *read.back();
    EXPECT_EQ(last.m_text[CRecDx::Tipo], u"Furgone");
    ASSERT_EQ(last.Entries(Category::Manutenzione).size(), 3u);
    EXPECT_EQ(last.GetEntryText(Category::Manutenzione, 1, CRecSx::Importo), u"1,00");
}

// 0x7FFB + 3 gives index 0x7FFE, and adding 0x8000 makes the tag 0xFFFE. One vehicle more would
// make it 0xFFFF, which already means a new class, so the tag becomes 0x7FFF followed by the
// 32-bit value 0x80007FFF.
INSTANTIATE_TEST_SUITE_P(Boundary, ArchiveKnownClassForm,
                         testing::Values(LargeIndexCase{"Index7FFEIsSmall", 0x7FFB, "FE FF"},
                                         LargeIndexCase{"Index7FFFIsLarge", 0x7FFC,
                                                        "FF 7F FF 7F 00 80"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Written in pieces, as a save writes it, the archive is the same bytes as
// written whole (pinned above), for registers whose records straddle the
// pieces, a record larger than a piece, and the long forms of tags and counts.
TEST(ArchiveWriter, InPiecesGivesTheSameBytes) {
    VehicleArray many;
    for (int i = 0; i < 0x7FFC; ++i) {
        many.push_back(Vehicle(u"AB123CD", u"Utilitaria"));
    }
    many.back()->SetEntryText(Category::Carburante, 0, CRecSx::Descrizione,
                              std::u16string(40000, u'\u00e8')); // 80,000 bytes: above a piece
    // With entry 0 above this makes 0xFFFF entries, the smallest count that needs the 32-bit form.
    for (int i = 1; i < 0xFFFF; ++i) {
        many.back()->SetEntryText(Category::Carburante, i, CRecSx::Km, u"1");
    }
    VehicleArray none;
    for (const VehicleArray* vehicles : {&many, &none}) {
        std::string pieces;
        std::size_t calls = 0;
        WriteArchive(*vehicles, [&](std::string_view piece) {
            EXPECT_FALSE(piece.empty());
            pieces += piece;
            ++calls;
        });
        EXPECT_EQ(pieces, WriteArchive(*vehicles));
        // The large register must arrive in several calls, the empty one in no more than one;
        // otherwise the comparison would not exercise the splitting.
        EXPECT_EQ(calls > 1, vehicles == &many);
    }
}

} // namespace
