// The start-up deadline text made ahead by the register's first read: given
// to the window for that register on that day, once; made anew otherwise.
#include "reports/deadline_text_ahead.h"

#include "support/local_noon.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

namespace {

// A register of one vehicle with one deadline, on `date`.
VehicleArray OneDeadline(std::u16string_view date) {
    VehicleArray vehicles;
    vehicles.push_back(std::make_unique<CRecDx>());
    vehicles[0]->SetText(CRecDx::Targa, u"AB123CD");
    vehicles[0]->SetText(CRecDx::Tipo, u"Auto");
    vehicles[0]->SetEntryText(Category::Bollo, 0, CRecSx::Data, date);
    return vehicles;
}

// The register's only deadline moved to another day, in place: the same
// array, as many vehicles.
void MoveDeadline(VehicleArray& vehicles, std::u16string_view date) {
    vehicles[0]->SetEntryText(Category::Bollo, 0, CRecSx::Data, date);
}

const std::time_t kMonday = LocalNoon(2027, 1, 4);

TEST(DeadlineTextAhead, TheTextMadeAheadIsGivenOnceForItsRegisterOnItsDay) {
    DeadlineTextAhead ahead([] { return kMonday; });
    VehicleArray vehicles = OneDeadline(u"01/02/2027");
    ahead.Make(vehicles);
    // Changed in place after the text was made: the text given is the one
    // made ahead, which is how it is known to be that one.
    MoveDeadline(vehicles, u"03/03/2027");
    EXPECT_EQ(ahead.Take(vehicles, kMonday + 3 * 3600),
              u"01/02/2027 - SCADENZA BOLLO: AB123CD\r\n");
    // Given once: the next text is made of the register as it is.
    EXPECT_EQ(ahead.Take(vehicles, kMonday + 3 * 3600),
              u"03/03/2027 - SCADENZA BOLLO: AB123CD\r\n");
}

TEST(DeadlineTextAhead, AnotherRegisterOrAnotherDayGetsItsOwnText) {
    {
        DeadlineTextAhead ahead([] { return kMonday; });
        const VehicleArray first = OneDeadline(u"01/02/2027");
        ahead.Make(first);
        const VehicleArray other = OneDeadline(u"05/05/2027");
        EXPECT_EQ(ahead.Take(other, kMonday), u"05/05/2027 - SCADENZA BOLLO: AB123CD\r\n");
    }
    {
        DeadlineTextAhead ahead([] { return kMonday; });
        VehicleArray vehicles = OneDeadline(u"01/02/2027");
        vehicles.reserve(2);
        ahead.Make(vehicles);
        MoveDeadline(vehicles, u"03/03/2027");
        vehicles.push_back(std::make_unique<CRecDx>()); // the same array, one vehicle more
        EXPECT_EQ(ahead.Take(vehicles, kMonday), u"03/03/2027 - SCADENZA BOLLO: AB123CD\r\n");
    }
    {
        DeadlineTextAhead ahead([] { return kMonday; });
        VehicleArray vehicles = OneDeadline(u"01/02/2027");
        ahead.Make(vehicles);
        MoveDeadline(vehicles, u"03/03/2027");
        EXPECT_EQ(ahead.Take(vehicles, LocalNoon(2027, 1, 5)),
                  u"03/03/2027 - SCADENZA BOLLO: AB123CD\r\n");
    }
}

TEST(DeadlineTextAhead, NothingMadeAheadMakesTheTextAtTheTake) {
    DeadlineTextAhead ahead;
    EXPECT_EQ(ahead.Take(OneDeadline(u"01/02/2027"), kMonday),
              u"01/02/2027 - SCADENZA BOLLO: AB123CD\r\n");
}

// Made on the reading thread while the window may already ask for it.
TEST(DeadlineTextAhead, ATakeWhileTheTextIsMadeGetsTheRegistersText) {
    for (int round = 0; round < 50; ++round) {
        DeadlineTextAhead ahead([] { return kMonday; });
        const VehicleArray vehicles = OneDeadline(u"01/02/2027");
        std::thread reading([&] { ahead.Make(vehicles); });
        EXPECT_EQ(ahead.Take(vehicles, kMonday), u"01/02/2027 - SCADENZA BOLLO: AB123CD\r\n");
        reading.join();
    }
}

} // namespace
