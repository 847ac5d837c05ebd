// The data file read in pieces gives what the same bytes read whole give: the
// same register, or the same error with the same vehicles kept, whatever the
// size of the pieces. A read over an old register, whose vehicles it keeps
// where they are alike, gives what a read into an empty one gives, down to
// the size of every text's block, never adds to the old register, and leaves
// it whole when the read of the file fails.
#include "datafile/archive_reader.h"
#include "datafile/archive_writer.h"
#include "records/garagiona_error.h"

#include "support/archive_bytes.h"
#include "support/sample_register.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

const std::string kName = "/casa/utente/Garagiona.txt";

struct Outcome {
    std::string error; // empty when the read succeeded
    std::string registerText;
};

Outcome Whole(const std::string& bytes, VehicleArray vehicles = {}) {
    Outcome outcome;
    try {
        ReadArchive(bytes, kName, vehicles);
    } catch (const GaragionaError& error) {
        outcome.error = error.what();
    }
    outcome.registerText = DescribeRegister(vehicles);
    return outcome;
}

// A read that hands out `bytes` at most `piece` at a time.
ArchiveReadFunction PieceReader(const std::string& bytes, std::size_t piece) {
    return [&bytes, piece, at = std::size_t{0}](char* buffer, std::size_t size) mutable {
        const std::size_t n = std::min({size, piece, bytes.size() - at});
        std::memcpy(buffer, bytes.data() + at, n);
        at += n;
        return n;
    };
}

// The bytes read in pieces of at most `piece`.
Outcome InPieces(const std::string& bytes, std::size_t piece) {
    Outcome outcome;
    VehicleArray vehicles;
    try {
        ReadArchive(PieceReader(bytes, piece), bytes.size(), kName, vehicles);
    } catch (const GaragionaError& error) {
        outcome.error = error.what();
    }
    outcome.registerText = DescribeRegister(vehicles);
    return outcome;
}

// The error of a check of the bytes in pieces of at most `piece`; empty when
// the check finds none.
std::string CheckError(const std::string& bytes, std::size_t piece) {
    try {
        CheckArchive(PieceReader(bytes, piece), bytes.size(), kName);
    } catch (const GaragionaError& error) {
        return error.what();
    }
    return {};
}

// Read in pieces, and checked, the bytes give what they give read whole.
void ExpectSameInPieces(const std::string& bytes) {
    const Outcome whole = Whole(bytes);
    for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 16}) {
        const Outcome pieces = InPieces(bytes, piece);
        EXPECT_EQ(pieces.error, whole.error) << "pieces of " << piece;
        EXPECT_EQ(pieces.registerText, whole.registerText) << "pieces of " << piece;
        EXPECT_EQ(CheckError(bytes, piece), whole.error) << "checked in pieces of " << piece;
    }
}

TEST(ArchiveReaderPieces, ReadsASavedRegisterAsTheWholeBytesDo) {
    const std::string bytes = WriteArchive(SampleRegister(u"pezzi", 3, 4));
    ExpectSameInPieces(bytes);
    EXPECT_TRUE(Whole(bytes).error.empty());
}

TEST(ArchiveReaderPieces, EveryCutGivesTheSameErrorAndKeepsTheSameVehicles) {
    const std::string bytes = WriteArchive(SampleRegister(u"taglio", 2, 1));
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        SCOPED_TRACE("cut at " + std::to_string(size));
        ExpectSameInPieces(bytes.substr(0, size));
    }
}

TEST(ArchiveReaderPieces, MalformedBytesGiveTheSameError) {
    const std::vector<std::string> files = {
        ArchiveBytes().Count(1).NewClass("CRecDy").Bytes(),
        ArchiveBytes().Count(1).NewClass("CRecDx", 2).Bytes(),
        ArchiveBytes().Count(1).U16(0xFFFF).U16(1).U16(6).Raw("CRec").Bytes(),
        ArchiveBytes().Count(1).KnownClass(1).Bytes(),
        ArchiveBytes().U16(0xFFFF).U32(0xFFFFFFFF).U64(~0ull).Bytes(),
        ArchiveBytes()
            .Count(1)
            .NewClass("CRecDx")
            .Raw("\xFF\xFE\xFF\xFF")
            .U16(0xFFFF)
            .U32(0xFFFFFFFE)
            .Raw(std::string(100000, 'x'))
            .Bytes(),
    };
    for (const std::string& bytes : files) {
        ExpectSameInPieces(bytes);
        EXPECT_FALSE(Whole(bytes).error.empty());
    }
}

TEST(ArchiveReaderPieces, ReadsATextLongerThanTheBuffer) {
    const std::u16string plate(100000, u'\u20AC');
    ArchiveBytes b;
    b.Count(1).NewClass("CRecDx").Text(plate).EmptyTexts(4);
    for (int i = 0; i < 5; ++i) {
        b.Count(0);
    }
    ExpectSameInPieces(b.Bytes());
    VehicleArray vehicles;
    ReadArchive(b.Bytes(), kName, vehicles);
    ASSERT_EQ(vehicles.size(), 1u);
    EXPECT_EQ(vehicles[0]->m_text[CRecDx::Targa], plate);
}

// A register like SampleRegister(u"nuovo", 2, 2) but for one entry text.
VehicleArray EditedRegister() {
    VehicleArray vehicles = SampleRegister(u"nuovo", 2, 2);
    vehicles[1]->SetEntryText(Category::Assicurazione, 1, CRecSx::Importo, u"7,00");
    return vehicles;
}

TEST(ArchiveReaderPieces, AnExceptionOfTheReadPassesThroughAndLeavesTheRegisterWhole) {
    struct DeviceError {};
    const std::string bytes = WriteArchive(SampleRegister(u"nuovo", 2, 2));
    for (const std::size_t failAt : {std::size_t{0}, bytes.size() / 2, bytes.size() - 1}) {
        std::size_t at = 0;
        const ArchiveReadFunction read = [&](char* buffer, std::size_t size) -> std::size_t {
            if (at == failAt) {
                throw DeviceError{};
            }
            const std::size_t n = std::min({size, std::size_t{16}, failAt - at});
            std::memcpy(buffer, bytes.data() + at, n);
            at += n;
            return n;
        };
        // Old registers unlike the file and alike to it but for one entry,
        // whose vehicles a read that went on would keep or replace.
        for (VehicleArray (*make)() :
             {+[] { return SampleRegister(u"vecchio"); }, &EditedRegister}) {
            VehicleArray vehicles = make();
            EXPECT_THROW(ReadArchive(read, bytes.size(), kName, vehicles), DeviceError);
            EXPECT_EQ(DescribeRegister(vehicles), DescribeRegister(make())) << failAt;
            at = 0;
        }
    }
}

// Registers a read may find in memory: none, smaller, larger, with other
// texts, longer and shorter ones, and with more and fewer entries.
std::vector<VehicleArray> OldRegisters() {
    std::vector<VehicleArray> registers;
    registers.push_back({});
    registers.push_back(SampleRegister(u"x", 1, 0));
    registers.push_back(SampleRegister(u"vecchio", 3, 2));
    registers.push_back(SampleRegister(u"un testo vecchio molto pi\u00f9 lungo", 2, 5));
    registers.push_back(SampleRegister(u"", 4, 1));
    // Registers alike to SampleRegister(u"nuovo", 2, 2) but for one thing,
    // which a read of that register keeps up to the difference.
    const auto alike = [&registers](const auto& change) {
        VehicleArray vehicles = SampleRegister(u"nuovo", 2, 2);
        change(vehicles);
        registers.push_back(std::move(vehicles));
    };
    alike([](VehicleArray&) {});
    alike([](VehicleArray& v) { v[1]->SetText(CRecDx::KW, u"55"); });
    alike(
        [](VehicleArray& v) { v[1]->SetEntryText(Category::Assicurazione, 1, CRecSx::Km, u"9"); });
    alike([](VehicleArray& v) {
        v[0]->SetEntryText(Category::Carburante, 2, CRecSx::Importo, u"1");
    });
    alike([](VehicleArray& v) { v[0]->Entries(Category::Bollo).pop_back(); });
    alike([](VehicleArray& v) {
        v[0]->Entries(Category::Revisione).erase(v[0]->Entries(Category::Revisione).begin());
    });
    // A trailing entry blank by its Data, Descrizione and Importo, not by its Km.
    alike([](VehicleArray& v) { v[0]->SetEntryText(Category::Bollo, 2, CRecSx::Km, u"10"); });
    alike([](VehicleArray& v) { v.push_back(std::make_unique<CRecDx>()); });
    alike([](VehicleArray& v) { v.pop_back(); });
    return registers;
}

TEST(ArchiveReaderPieces, AReadOverAnOldRegisterGivesWhatAReadIntoAnEmptyOneGives) {
    const std::string bytes = WriteArchive(SampleRegister(u"nuovo", 2, 2));
    // A file whose first vehicle's Bollo does not end with a blank entry.
    VehicleArray noBlank = SampleRegister(u"nuovo", 2, 2);
    noBlank[0]->Entries(Category::Bollo).pop_back();
    std::vector<std::string> files = {bytes, WriteArchive(SampleRegister(u"n", 5, 1)),
                                      WriteArchive(noBlank)};
    for (std::size_t size = 0; size < bytes.size(); size += 7) {
        files.push_back(bytes.substr(0, size));
    }
    for (const std::string& file : files) {
        const Outcome fresh = Whole(file);
        for (VehicleArray& old : OldRegisters()) {
            const Outcome over = Whole(file, std::move(old));
            EXPECT_EQ(over.error, fresh.error);
            EXPECT_EQ(over.registerText, fresh.registerText);
        }
    }
}

// The room of every text of every record, vehicle by vehicle and entry by entry.
std::vector<std::size_t> Capacities(const VehicleArray& vehicles) {
    std::vector<std::size_t> capacities;
    const auto add = [&capacities](const auto& texts) {
        for (const std::u16string& text : texts) {
            capacities.push_back(text.capacity());
        }
    };
    for (const auto& vehicle : vehicles) {
        add(vehicle->m_text);
        for (Category category : kAllCategories) {
            for (const auto& entry : vehicle->Entries(category)) {
                add(entry.m_text);
            }
        }
    }
    return capacities;
}

TEST(ArchiveReaderPieces, TextsReadOverAnOldRegisterKeepNoMoreMemoryThanNewOnes) {
    const std::string bytes = WriteArchive(SampleRegister(u"nuovo", 2, 2));
    VehicleArray fresh;
    ReadArchive(bytes, kName, fresh);
    for (VehicleArray& old : OldRegisters()) {
        ReadArchive(bytes, kName, old);
        EXPECT_EQ(Capacities(old), Capacities(fresh));
    }
}

TEST(ArchiveReaderPieces, AReadKeepsTheVehiclesReadAlikeAndReplacesTheOthers) {
    const std::string bytes = WriteArchive(SampleRegister(u"nuovo", 2, 2));
    VehicleArray vehicles = EditedRegister();
    const CRecDx* first = vehicles[0].get();
    const CRecSx* firstEntry = &first->Entries(Category::Carburante)[1];
    const CRecDx* second = vehicles[1].get();
    ReadArchive(bytes, kName, vehicles);
    EXPECT_EQ(DescribeRegister(vehicles), Whole(bytes).registerText);
    ASSERT_EQ(vehicles.size(), 2u);
    EXPECT_EQ(vehicles[0].get(), first);
    EXPECT_EQ(&vehicles[0]->Entries(Category::Carburante)[1], firstEntry);
    EXPECT_NE(vehicles[1].get(), second);
    EXPECT_EQ(vehicles[1]->Entries(Category::Assicurazione)[1].m_text[CRecSx::Importo],
              u"1.234,50");
}

TEST(ArchiveReaderPieces, TheOldRegisterIsReplacedNotAddedTo) {
    const std::string one = WriteArchive(SampleRegister(u"nuovo", 1, 1));
    VehicleArray vehicles = SampleRegister(u"vecchio", 3, 2);
    ReadArchive(one, kName, vehicles);
    EXPECT_EQ(DescribeRegister(vehicles), Whole(one).registerText);

    vehicles = SampleRegister(u"vecchio", 3, 2);
    const std::string cut = WriteArchive(SampleRegister(u"nuovo", 2, 1)).substr(0, one.size());
    EXPECT_THROW(ReadArchive(cut, kName, vehicles), GaragionaError);
    EXPECT_EQ(DescribeRegister(vehicles), Whole(cut).registerText);
}

} // namespace
