#include "datafile/archive_reader.h"
#include "records/garagiona_error.h"

#include "support/archive_bytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Three of the messages below quote this name, so it must stand before them: constants in one file
// are initialised from top to bottom.
const std::string kName = "/casa/utente/Garagiona.txt";
const std::string kEndOfFile = "Tentativo di accedere a un file senza nome oltre la fine.";
const std::string kUnexpected = kName + " conteneva un oggetto imprevisto.";
const std::string kSchema = kName + " contiene uno schema non corretto.";
const std::string kFormat = "Formato di " + kName + " non valido.";
const std::string kMemory = "Memoria insufficiente.";

// A vehicle's contents after its tag: five texts and five empty categories.
ArchiveBytes& PlainVehicle(ArchiveBytes& b, std::u16string_view plate = u"AB123CD") {
    b.Text(plate).Text(u"Auto").EmptyTexts(3);
    for (int i = 0; i < 5; ++i) {
        b.Count(0);
    }
    return b;
}

// One complete vehicle (class 1, object 2) in a file announcing `count` vehicles.
ArchiveBytes FirstVehicle(std::uint64_t count = 2) {
    // With the default count of 2 the bytes stop where the second vehicle's tag belongs, so what a
    // test appends is read as that tag. The next free index is then 3.
    ArchiveBytes b;
    b.Count(count).NewClass("CRecDx");
    PlainVehicle(b);
    return b;
}

// The archive comes from a function, so it is built when its test runs and not while the table is
// initialised. Just the two memory cases override the Stop icon.
struct FaultCase {
    const char* name;
    std::function<ArchiveBytes()> bytes;
    std::string text;
    ErrorIcon icon = ErrorIcon::Stop;
};

std::ostream& operator<<(std::ostream& out, const FaultCase& c) {
    return out << c.name;
}

class ArchiveReaderFault : public testing::TestWithParam<FaultCase> {};

TEST_P(ArchiveReaderFault, EndsWithTheTextOfItsCause) {
    const FaultCase& c = GetParam();
    VehicleArray vehicles;
    try {
        ReadArchive(c.bytes().Bytes(), kName, vehicles);
        FAIL() << "no error";
    } catch (const GaragionaError& error) {
        EXPECT_EQ(error.what(), c.text);
        EXPECT_EQ(error.Icon(), c.icon);
    }
    // Vehicles read before the error may stay in the array, but no slot set aside for an unread
    // one may be left null.
    for (const auto& vehicle : vehicles) {
        EXPECT_NE(vehicle, nullptr);
    }
}

ArchiveBytes Make(std::function<void(ArchiveBytes&)> build) {
    ArchiveBytes b;
    build(b);
    return b;
}

// Rows go by cause: data ending early, sizes beyond memory, wrong class, wrong schema, bad tag. A
// class name cut short, six bytes announced and four present, counts as an unexpected object and
// not as end of file. Tag 2 lacks the top bit 0x8000, so it refers to an object and is refused.
// After FirstVehicle, class index 2 belongs to an object and 3 is unassigned: both are format
// errors.
const FaultCase kFaults[] = {
    {"EmptyFile", [] { return ArchiveBytes(); }, kEndOfFile},
    {"CountCutShort", [] { return Make([](auto& b) { b.U8(1); }); }, kEndOfFile},
    {"TagMissing", [] { return Make([](auto& b) { b.Count(1); }); }, kEndOfFile},
    {"SchemaCutShort", [] { return Make([](auto& b) { b.Count(1).U16(0xFFFF).U8(1); }); },
     kEndOfFile},
    {"TextCutShort",
     [] {
         return Make([](auto& b) {
             // The header announces seven UTF-16 units, fourteen bytes, and one byte follows. The
             // literal is split because the hex escape would otherwise swallow the A as a further
             // digit.
             b.Count(1).NewClass("CRecDx").Raw("\xFF\xFE\xFF\x07"
                                               "A");
         });
     },
     kEndOfFile},
    {"StringHeaderCutShort",
     [] { return Make([](auto& b) { b.Count(1).NewClass("CRecDx").Raw("\xFF\xFE"); }); },
     kEndOfFile},
    {"SecondVehicleMissing", [] { return FirstVehicle(2); }, kEndOfFile},
    {"HugeCountOfVehicles", [] { return Make([](auto& b) { b.Count(0xFFFFFFFE); }); }, kEndOfFile},
    {"HugeCountOfEntries",
     [] {
         return Make([](auto& b) {
             // FFFF and then FFFFFFFF each pass the count on to the next wider field, which
             // announces 2^40 entries with none behind them. End of file is expected, so the
             // reader must not fail first on memory for the announced number.
             b.Count(1)
                 .NewClass("CRecDx")
                 .EmptyTexts(5)
                 .U16(0xFFFF)
                 .U32(0xFFFFFFFF)
                 .U64(1ull << 40);
         });
     },
     kEndOfFile},
    {"HugeTextLength",
     [] {
         return Make([](auto& b) {
             b.Count(1).NewClass("CRecDx").Raw("\xFF\xFE\xFF\xFF").U16(0xFFFF).U32(0xFFFFFFFE);
         });
     },
     kEndOfFile},
    {"CountBeyondMemory",
     [] { return Make([](auto& b) { b.U16(0xFFFF).U32(0xFFFFFFFF).U64(~0ull); }); }, kMemory,
     ErrorIcon::Exclamation},
    {"TextLengthBeyondMemory",
     [] {
         return Make([](auto& b) {
             // One step beyond HugeTextLength: 2^64 - 1 units, whose size in bytes does not even
             // fit in 64 bits, so the memory error is due instead.
             b.Count(1).NewClass("CRecDx").Raw("\xFF\xFE\xFF\xFF").U16(0xFFFF).U32(0xFFFFFFFF);
             b.U64(~0ull);
         });
     },
     kMemory, ErrorIcon::Exclamation},
    {"UnknownClass", [] { return Make([](auto& b) { b.Count(1).NewClass("CRecDy"); }); },
     kUnexpected},
    {"ClassNameOtherCase", [] { return Make([](auto& b) { b.Count(1).NewClass("crecdx"); }); },
     kUnexpected},
    {"ClassName64Bytes",
     [] { return Make([](auto& b) { b.Count(1).NewClass("CRecDx" + std::string(58, 'x')); }); },
     kUnexpected},
    {"ClassNameCutShort",
     [] { return Make([](auto& b) { b.Count(1).U16(0xFFFF).U16(1).U16(6).Raw("CRec"); }); },
     kUnexpected},
    {"EntryInTheVehicleArray", [] { return Make([](auto& b) { b.Count(1).NewClass("CRecSx"); }); },
     kUnexpected},
    {"VehicleInAnEntryArray",
     [] {
         // Index 1 is a described class, but it is the vehicle class where an entry is expected,
         // so a known index alone is not enough.
         return Make(
             [](auto& b) { b.Count(1).NewClass("CRecDx").EmptyTexts(5).Count(1).KnownClass(1); });
     },
     kUnexpected},
    {"SchemaTwo", [] { return Make([](auto& b) { b.Count(1).NewClass("CRecDx", 2); }); }, kSchema},
    {"NullReference", [] { return Make([](auto& b) { b.Count(1).U16(0); }); }, kFormat},
    {"ObjectBackReference", [] { return FirstVehicle(2).U16(2); }, kFormat},
    {"LargeObjectReference", [] { return FirstVehicle(2).U16(0x7FFF).U32(2); }, kFormat},
    {"ClassIndexZero", [] { return Make([](auto& b) { b.Count(1).KnownClass(0); }); }, kFormat},
    {"ClassIndexNotYetAssigned", [] { return Make([](auto& b) { b.Count(1).KnownClass(1); }); },
     kFormat},
    {"ClassIndexOfAnObject", [] { return FirstVehicle(2).KnownClass(2); }, kFormat},
    {"LargeClassIndexNotYetAssigned", [] { return FirstVehicle(2).U16(0x7FFF).U32(0x80000003); },
     kFormat},
    {"LargeClassIndexZero", [] { return FirstVehicle(2).U16(0x7FFF).U32(0x80000000); }, kFormat},
};

INSTANTIATE_TEST_SUITE_P(Causes, ArchiveReaderFault, testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

struct StringForm {
    const char* name;
    std::string bytes; // the Targa as stored
    std::u16string text;
};

class ArchiveReaderString : public testing::TestWithParam<StringForm> {};

TEST_P(ArchiveReaderString, ReadsEveryLengthForm) {
    const StringForm& form = GetParam();
    ArchiveBytes b;
    // The form under test is the first of five texts. Reading too few or too many bytes of it
    // would shift what follows, which the check for an empty Tipo helps to catch.
    b.Count(1).NewClass("CRecDx").Raw(form.bytes).EmptyTexts(4);
    for (int i = 0; i < 5; ++i) {
        b.Count(0);
    }
    VehicleArray vehicles;
    ReadArchive(b.Bytes(), kName, vehicles);
    ASSERT_EQ(vehicles.size(), 1u);
    EXPECT_EQ(vehicles[0]->m_text[CRecDx::Targa], form.text);
    EXPECT_TRUE(vehicles[0]->m_text[CRecDx::Tipo].empty());
}

using namespace std::string_literals;

// A narrow length below FF takes one byte; FF leads to 16 bits, FFFF to 32 and FFFFFFFF to 64. FF
// FE FF marks wide text, and the same chain of lengths follows it, counting units and not bytes.
// Wide units are little-endian, so AC 20 is U+20AC; narrow bytes are Windows-1252, where 80 is
// that same sign. The s suffix keeps zero bytes, at which a plain literal would end.
INSTANTIATE_TEST_SUITE_P(
    Forms, ArchiveReaderString,
    testing::Values(
        StringForm{"Narrow8",
                   "\x05"
                   "Ciao!",
                   u"Ciao!"},
        StringForm{"NarrowCp1252", "\x04\x80\xE8\x9C\xFF"s, u"\u20AC\u00E8\u0153\u00FF"},
        StringForm{"Narrow16",
                   "\xFF\x05\x00"
                   "Ciao!"s,
                   u"Ciao!"},
        StringForm{"Narrow32",
                   "\xFF\xFF\xFF\x05\x00\x00\x00"
                   "Ciao!"s,
                   u"Ciao!"},
        StringForm{"Narrow64",
                   "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x05\x00\x00\x00\x00\x00\x00\x00"
                   "Ciao!"s,
                   u"Ciao!"},
        StringForm{"NarrowEmpty", "\x00"s, u""},
        // The first text a reader meets: its buffer of texts is still unmade.
        StringForm{"WideEmpty", "\xFF\xFE\xFF\x00"s, u""},
        StringForm{"Wide8",
                   "\xFF\xFE\xFF\x02"
                   "A\x00\xAC\x20"s,
                   u"A\u20AC"},
        StringForm{"Wide16",
                   "\xFF\xFE\xFF\xFF\x02\x00"
                   "A\x00\xAC\x20"s,
                   u"A\u20AC"},
        StringForm{"Wide32",
                   "\xFF\xFE\xFF\xFF\xFF\xFF\x02\x00\x00\x00"
                   "A\x00\xAC\x20"s,
                   u"A\u20AC"},
        StringForm{"Wide64",
                   "\xFF\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x02\x00\x00\x00\x00\x00\x00\x00"
                   "A\x00\xAC\x20"s,
                   u"A\u20AC"},
        StringForm{"WideEmbeddedZero",
                   "\xFF\xFE\xFF\x03"
                   "A\x00\x00\x00"
                   "B\x00"s,
                   u"A\0B"s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArchiveReader, ReadsCountsInTheir32And64BitForms) {
    // Both strings mean 1, stored wider than necessary, and have to be accepted.
    for (const std::string& count : {"\xFF\xFF\x01\x00\x00\x00"s,
                                     "\xFF\xFF\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00"s}) {
        ArchiveBytes b;
        b.Raw(count).NewClass("CRecDx");
        PlainVehicle(b);
        VehicleArray vehicles;
        ReadArchive(b.Bytes(), kName, vehicles);
        ASSERT_EQ(vehicles.size(), 1u);
        EXPECT_EQ(vehicles[0]->m_text[CRecDx::Targa], u"AB123CD");
    }
}

TEST(ArchiveReader, CountZeroIsAnEmptyRegister) {
    VehicleArray vehicles;
    // A vehicle already present shows that ReadArchive replaces the array's contents, even when
    // the archive holds none.
    vehicles.push_back(std::make_unique<CRecDx>());
    ReadArchive(ArchiveBytes().Count(0).Bytes(), kName, vehicles);
    EXPECT_TRUE(vehicles.empty());
}

TEST(ArchiveReader, AClassDescribedTwiceGetsTwoIndices) {
    ArchiveBytes b;
    b.Count(3).NewClass("CRecDx");            // class 1, object 2
    PlainVehicle(b, u"A").NewClass("CRecDx"); // class 3, object 4
    // Index 3 is the second description of CRecDx. If the reader reused index 1 for the repeated
    // name, 3 would not name a class here.
    PlainVehicle(b, u"B").KnownClass(3);
    PlainVehicle(b, u"C");
    VehicleArray vehicles;
    ReadArchive(b.Bytes(), kName, vehicles);
    ASSERT_EQ(vehicles.size(), 3u);
    EXPECT_EQ(vehicles[2]->m_text[CRecDx::Targa], u"C");
}

TEST(ArchiveReader, AfterAnErrorKeepsOnlyTheVehiclesReadCompletely) {
    ArchiveBytes b = FirstVehicle(3);
    b.KnownClass(1).Text(u"CD456EF").Text(u"Moto").EmptyTexts(3).Count(1).NewClass("CRecSx");
    b.Text(u"01/01/2020"); // the entry, and with it the second vehicle, is cut short
    VehicleArray vehicles;
    EXPECT_THROW(ReadArchive(b.Bytes(), kName, vehicles), GaragionaError);
    ASSERT_EQ(vehicles.size(), 1u);
    EXPECT_EQ(vehicles[0]->m_text[CRecDx::Targa], u"AB123CD");
    // The first vehicle was stored with five zero counts, yet each category holds one blank entry:
    // the reader adds it even when a later vehicle fails.
    for (Category c : kAllCategories) {
        ASSERT_EQ(vehicles[0]->Entries(c).size(), 1u);
        EXPECT_TRUE(vehicles[0]->Entries(c)[0].IsBlank());
    }
}

TEST(ArchiveReader, BytesAfterTheLastVehicleAreIgnored) {
    ArchiveBytes b = FirstVehicle(1);
    b.Raw("tail");
    VehicleArray vehicles;
    ReadArchive(b.Bytes(), kName, vehicles);
    EXPECT_EQ(vehicles.size(), 1u);
}

} // namespace
