// The data file read in pieces gives what the same bytes read whole give: the
// same register, or the same error with the same vehicles kept, whatever the
// size of the pieces; and a read replaces the old register, never adds to it.
#include "records/archive_reader.h"
#include "records/archive_writer.h"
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

Outcome Whole(const std::string& bytes) {
    Outcome outcome;
    VehicleArray vehicles;
    try {
        ReadArchive(bytes, kName, vehicles);
    } catch (const GaragionaError& error) {
        outcome.error = error.what();
    }
    outcome.registerText = DescribeRegister(vehicles);
    return outcome;
}

// The bytes handed out at most `piece` at a time.
Outcome InPieces(const std::string& bytes, std::size_t piece) {
    std::size_t at = 0;
    const ArchiveReadFunction read = [&](char* buffer, std::size_t size) {
        const std::size_t n = std::min({size, piece, bytes.size() - at});
        std::memcpy(buffer, bytes.data() + at, n);
        at += n;
        return n;
    };
    Outcome outcome;
    VehicleArray vehicles;
    try {
        ReadArchive(read, bytes.size(), kName, vehicles);
    } catch (const GaragionaError& error) {
        outcome.error = error.what();
    }
    outcome.registerText = DescribeRegister(vehicles);
    return outcome;
}

void ExpectSameInPieces(const std::string& bytes) {
    const Outcome whole = Whole(bytes);
    for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 16}) {
        const Outcome pieces = InPieces(bytes, piece);
        EXPECT_EQ(pieces.error, whole.error) << "pieces of " << piece;
        EXPECT_EQ(pieces.registerText, whole.registerText) << "pieces of " << piece;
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

TEST(ArchiveReaderPieces, AnExceptionOfTheReadPassesThrough) {
    struct DeviceError {};
    const ArchiveReadFunction read = [](char*, std::size_t) -> std::size_t { throw DeviceError{}; };
    VehicleArray vehicles = SampleRegister(u"vecchio");
    EXPECT_THROW(ReadArchive(read, 100, kName, vehicles), DeviceError);
    EXPECT_TRUE(vehicles.empty());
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
