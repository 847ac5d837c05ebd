#include "datafile/archive_reader.h"
#include "datafile/archive_writer.h"
#include "datafile/register_file.h"
#include "records/rec_dx.h"
#include "reports/deadline_summary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A register read from its file, with vehicles whose categories hold only
// their blank entry, has exactly that one blank entry there, through the
// start-up reports too, and writes the bytes it was read from.
TEST(EntryArray, AReadRegisterKeepsOneBlankEntryInEachOtherwiseEmptyCategory) {
    VehicleArray written;
    for (int v = 0; v < 3; ++v) {
        written.push_back(std::make_unique<CRecDx>());
        written.back()->SetText(CRecDx::Targa, v == 0 ? u"AB123CD" : u"");
        for (Category category : kAllCategories) {
            written.back()->EnsureBlankEntry(category);
        }
    }
    written[0]->SetEntryText(Category::Bollo, 0, CRecSx::Data, u"01/02/2099");
    written[0]->EnsureBlankEntry(Category::Bollo);

    VehicleArray vehicles;
    ReadArchive(WriteArchive(written), "f", vehicles);
    EnsureTrailingBlankEntries(vehicles);
    const std::u16string deadlines = BuildStartupDeadlineText(vehicles, 0);
    EXPECT_NE(deadlines.find(u"AB123CD"), std::u16string::npos);

    int loneBlank = 0;
    for (const auto& vehicle : vehicles) {
        for (Category category : kAllCategories) {
            const EntryArray& entries = vehicle->Entries(category);
            ASSERT_FALSE(entries.empty());
            EXPECT_TRUE(entries.back().IsBlank());
            loneBlank += entries.size() == 1 ? 1 : 0;
        }
    }
    EXPECT_EQ(loneBlank, 14); // 3 vehicles x 5 categories, less the dated Bollo
    EXPECT_EQ(vehicles[0]->Entries(Category::Bollo).size(), 2u);
    EXPECT_EQ(WriteArchive(vehicles), WriteArchive(written));
}

} // namespace
