// The text of a data file's records made on several threads, a segment of the
// file each: the records of the register that was saved, in its order, with
// the trailing blanks a load adds; nothing at all for a damaged file.
#include "datafile/data_file_printer.h"
#include "datafile/register_file.h"
#include "records/garagiona_error.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kCutShort = "Tentativo di accedere a un file senza nome oltre la fine.";

// ASCII texts, as the tests' registers hold them, one byte a unit.
std::string Narrow(std::u16string_view text) {
    std::string narrow;
    for (const char16_t unit : text) {
        narrow += static_cast<char>(unit);
    }
    return narrow;
}

// One line of a record: its kind, then its texts after a bar each.
template <typename Texts> std::string Line(std::string kind, const Texts& texts) {
    for (std::size_t i = 0; i < 5; ++i) {
        kind += '|';
        kind += Narrow(texts[i]);
    }
    kind += '\n';
    return kind;
}

// The kind of an entry's line: E and the category's place.
std::string EntryKind(Category category) {
    std::string kind(1, 'E');
    kind += static_cast<char>('0' + static_cast<int>(category));
    return kind;
}

// The lines PrintDataFileTexts must give for a saved register, worked out
// from the register in memory: every category ends with a blank entry unless
// its last one is blank, and a blank vehicle follows unless the last vehicle
// has no Tipo.
std::string ExpectedLines(const VehicleArray& vehicles) {
    const std::u16string blank[5];
    std::string lines;
    for (const auto& vehicle : vehicles) {
        lines += Line("V", vehicle->m_text);
        for (const Category category : kAllCategories) {
            const EntryArray& entries = vehicle->Entries(category);
            const std::string kind = EntryKind(category);
            for (const CRecSx& entry : entries) {
                lines += Line(kind, entry.m_text);
            }
            if (entries.empty() || !entries.back().IsBlank()) {
                lines += Line(kind, blank);
            }
        }
    }
    if (vehicles.empty() || !vehicles.back()->m_text[CRecDx::Tipo].empty()) {
        lines += Line("V", blank);
    }
    return lines;
}

// What the test's maker and writing throw: of no kind the reading knows.
struct MakerStop {};
struct WriteStop {};

// Where two texts of many lines part, for a short message; empty when they
// are the same.
std::string FirstDifference(const std::string& made, const std::string& expected) {
    if (made == expected) {
        return "";
    }
    std::size_t at = 0;
    while (at < made.size() && at < expected.size() && made[at] == expected[at]) {
        ++at;
    }
    const std::size_t line = expected.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = line == std::string::npos ? 0 : line + 1;
    return "at byte " + std::to_string(at) + " of " + std::to_string(expected.size()) +
           ": made \"" + made.substr(from, 60) + "\", expected \"" + expected.substr(from, 60) +
           "\"";
}

// The test's maker: each record's line, its texts decoded. Given a count
// of the vehicles made by all makers, it throws at the one numbered
// `throwAt`: MakerStop, or std::bad_alloc with `outOfMemory`.
class Lines final : public RecordTextMaker {
public:
    explicit Lines(std::atomic<int>* vehiclesMade = nullptr, int throwAt = -1,
                   bool outOfMemory = false)
        : m_vehiclesMade(vehiclesMade), m_throwAt(throwAt), m_outOfMemory(outOfMemory) {}
    void Begin(std::string& text) override { m_text = &text; }
    void Vehicle(const ArchiveTexts& vehicle) override {
        if (m_vehiclesMade != nullptr && (*m_vehiclesMade)++ == m_throwAt) {
            if (m_outOfMemory) {
                throw std::bad_alloc();
            }
            throw MakerStop{};
        }
        *m_text += Decoded("V", vehicle);
    }
    void Entry(Category category, const ArchiveTexts& entry) override {
        *m_text += Decoded(EntryKind(category), entry);
    }
    void End() override {}

private:
    static std::string Decoded(std::string kind, const ArchiveTexts& texts) {
        std::u16string decoded[5];
        for (std::size_t i = 0; i < 5; ++i) {
            decoded[i] = DecodeArchiveText(texts[i]);
        }
        return Line(std::move(kind), decoded);
    }

    std::string* m_text = nullptr;
    std::atomic<int>* m_vehiclesMade;
    int m_throwAt;
    bool m_outOfMemory;
};

// What a printing wrote, or the error that ended it, with what it had
// written before.
struct Printed {
    std::string text;
    std::string error;
};

Printed Print(const fs::path& path, unsigned threads, std::uint64_t segmentBytes) {
    Printed printed;
    try {
        PrintDataFileTexts(path, threads,
                           {[] { return std::make_unique<Lines>(); },
                            [&](std::string_view text) { printed.text += text; }},
                           segmentBytes);
    } catch (const GaragionaError& error) {
        printed.error = error.what();
    }
    return printed;
}

// A register of `count` vehicles unlike each other: entries in some
// categories and not others, some ending blank, some texts long enough to
// take a segment's spacing alone, and every fifth vehicle without a Tipo.
VehicleArray Register(int count, bool lastWithoutTipo = false) {
    VehicleArray vehicles;
    for (int v = 0; v < count; ++v) {
        auto vehicle = std::make_unique<CRecDx>();
        std::u16string n = u"v";
        n += static_cast<char16_t>(u'0' + v % 10);
        std::u16string targa = n;
        targa.append(static_cast<std::size_t>(v % 7), u'x');
        vehicle->SetText(CRecDx::Targa, targa);
        if (v % 5 != 4 && !(lastWithoutTipo && v == count - 1)) {
            vehicle->SetText(CRecDx::Tipo, n);
        }
        vehicle->SetText(CRecDx::KW, v % 13 == 0 ? std::u16string(300, u'k') : u"55");
        for (const Category category : kAllCategories) {
            const int entries = (v + static_cast<int>(category)) % 4;
            for (int e = 0; e < entries; ++e) {
                vehicle->SetEntryText(category, e, CRecSx::Data, u"01/02/2020");
                vehicle->SetEntryText(category, e, CRecSx::Descrizione, n);
                vehicle->SetEntryText(category, e, CRecSx::Importo, u"12,50");
            }
            if (v % 3 == 0) {
                vehicle->EnsureBlankEntry(category);
            }
        }
        vehicles.push_back(std::move(vehicle));
    }
    return vehicles;
}

struct Shape {
    const char* name;
    int vehicles;
    bool lastWithoutTipo;
    unsigned threads;
    std::uint64_t segmentBytes;
};

// From a vehicle a segment (segment bytes 0) to a few hundred records one,
// made on the calling thread alone, on fewer threads than segments and on
// more; an empty register; a last vehicle without a Tipo, which gets no
// blank vehicle after it.
const Shape kShapes[] = {
    {"Empty", 0, false, 3, 0},
    {"OneVehicle", 1, false, 3, 0},
    {"CallingThreadAlone", 300, false, 0, 1000},
    {"AVehicleASegment", 300, false, 3, 0},
    {"FewThreads", 300, false, 2, 2000},
    {"MoreThreadsThanSegments", 300, false, 16, 10000},
    {"LastWithoutTipo", 300, true, 3, 500},
    {"UsualSegments", 6000, false, 3, kPrintSegmentBytes},
};

class PrintShapes : public testing::TestWithParam<Shape> {};

TEST_P(PrintShapes, WritesEveryRecordOfTheRegisterInOrder) {
    const Shape& shape = GetParam();
    const TempDir dir;
    const VehicleArray vehicles = Register(shape.vehicles, shape.lastWithoutTipo);
    SaveDataFile(dir.File("g.txt"), vehicles);

    const Printed printed = Print(dir.File("g.txt"), shape.threads, shape.segmentBytes);
    EXPECT_EQ(printed.error, "");
    EXPECT_EQ(FirstDifference(printed.text, ExpectedLines(vehicles)), "");
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrintShapes, testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// The file saved, cut short, or with a bad class tag a third of the way in
// (where threads have long made the text before it): the error of a load,
// and not a byte written.
TEST(PrintDataFileTexts, ADamagedFileWritesNothing) {
    const TempDir dir;
    SaveDataFile(dir.File("g.txt"), Register(600));
    const std::string bytes = ReadFileBytes(dir.File("g.txt"));
    // The third vehicle's tag at least: a known-class tag, high bit set.
    const std::size_t tag = bytes.find("\x01\x80", bytes.size() * 2 / 3);
    ASSERT_NE(tag, std::string::npos);
    std::string badTag = bytes;
    badTag[tag + 1] = '\x00';

    struct Damage {
        std::string bytes;
        std::string error;
    };
    const std::string name = fs::absolute(dir.File("d.txt")).string();
    const Damage damages[] = {
        {bytes.substr(0, bytes.size() - 1), kCutShort},
        {bytes.substr(0, bytes.size() / 2), kCutShort},
        {bytes.substr(0, 40), kCutShort},
        {badTag, "Formato di " + name + " non valido."},
    };
    for (const Damage& damage : damages) {
        WriteFileBytes(dir.File("d.txt"), damage.bytes);
        for (const unsigned threads : {0u, 3u}) {
            SCOPED_TRACE(testing::Message() << damage.bytes.size() << " bytes, " << threads);
            const Printed printed = Print(dir.File("d.txt"), threads, 300);
            EXPECT_EQ(printed.error, damage.error);
            EXPECT_EQ(printed.text, "");
        }
    }
}

// A file cut short by another program once it has been found sound: the
// lines before the cut, then the error.
TEST(PrintDataFileTexts, AFileCutWhileItIsPrintedGivesTheLinesBeforeAndTheError) {
    const TempDir dir;
    const VehicleArray vehicles = Register(300);
    SaveDataFile(dir.File("g.txt"), vehicles);
    const std::uintmax_t half = fs::file_size(dir.File("g.txt")) / 2;
    std::string text;
    bool cut = false;
    try {
        PrintDataFileTexts(dir.File("g.txt"), 0,
                           {[] { return std::make_unique<Lines>(); },
                            [&](std::string_view piece) {
                                if (!cut) {
                                    fs::resize_file(dir.File("g.txt"), half);
                                    cut = true;
                                }
                                text += piece;
                            }},
                           1000);
        FAIL() << "no error";
    } catch (const DamagedDataFileError& error) {
        EXPECT_EQ(std::string(error.what()), kCutShort);
    }
    const std::string expected = ExpectedLines(vehicles);
    EXPECT_GT(text.size(), 0u);
    EXPECT_LT(text.size(), expected.size());
    EXPECT_EQ(expected.compare(0, text.size(), text), 0);
}

// What the writing or a maker throws comes out as it was thrown, not as
// damage of the file, and the threads end with it.
TEST(PrintDataFileTexts, WhatTheWritingOrAMakerThrowsPassesThrough) {
    const TempDir dir;
    SaveDataFile(dir.File("g.txt"), Register(300));
    for (const unsigned threads : {0u, 4u}) {
        int writes = 0;
        EXPECT_THROW(PrintDataFileTexts(dir.File("g.txt"), threads,
                                        {[] { return std::make_unique<Lines>(); },
                                         [&](std::string_view) {
                                             if (++writes == 3) {
                                                 throw WriteStop{};
                                             }
                                         }},
                                        500),
                     WriteStop);
        std::atomic<int> made{0};
        EXPECT_THROW(PrintDataFileTexts(dir.File("g.txt"), threads,
                                        {[&] { return std::make_unique<Lines>(&made, 200); },
                                         [](std::string_view) {}},
                                        500),
                     MakerStop);
    }
}

// A thread that finds no memory for its segment (a limit on the process's
// memory, which the threads' own memory may be what fills): the threads end,
// the calling thread makes the rest, and the text is whole, written once.
TEST(PrintDataFileTexts, AThreadWithoutMemoryLeavesTheRestToTheCallingThread) {
    const TempDir dir;
    const VehicleArray vehicles = Register(300);
    SaveDataFile(dir.File("g.txt"), vehicles);
    for (const int at : {0, 150, 299}) {
        std::atomic<int> made{0};
        std::string text;
        PrintDataFileTexts(dir.File("g.txt"), 4,
                           {[&] { return std::make_unique<Lines>(&made, at, true); },
                            [&](std::string_view piece) { text += piece; }},
                           500);
        EXPECT_EQ(FirstDifference(text, ExpectedLines(vehicles)), "") << "vehicle " << at;
    }
    // With no memory on the calling thread either, the want of memory comes
    // out, and no part of the segment it stopped is written.
    std::atomic<int> made{0};
    std::string text;
    EXPECT_THROW(PrintDataFileTexts(dir.File("g.txt"), 0,
                                    {[&] { return std::make_unique<Lines>(&made, 0, true); },
                                     [&](std::string_view piece) { text += piece; }},
                                    500),
                 std::bad_alloc);
    EXPECT_EQ(text, "");
}

TEST(PrintDataFileTexts, NoFileGivesTheBlankVehicleAlone) {
    const TempDir dir;
    EXPECT_EQ(Print(dir.File("none.txt"), 3, 0).text, "V|||||\n");
}

// A path that is there but cannot be opened is not a missing file.
TEST(PrintDataFileTexts, AFileThatCannotBeOpenedGivesTheReadError) {
    const TempDir dir;
    const fs::path file = dir.File("g.txt");
    fs::create_symlink("g.txt", file); // a link to itself: ELOOP
    const Printed printed = Print(file, 3, 0);
    EXPECT_EQ(printed.error, "Errore durante la lettura di " + file.string() +
                                 ": Too many levels of symbolic links.");
    EXPECT_EQ(printed.text, "");
}

} // namespace
