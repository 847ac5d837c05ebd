// The events of the deadlines' calendar for a small household register
// (support/family_register.h), worked out by hand, and the UIDs that let a
// calendar imported again update its events.
#include "exchange/calendar_events.h"
#include "records/code_page.h"
#include "support/family_register.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using std::chrono::sys_days;
using std::chrono::year;

sys_days Day(int y, unsigned m, unsigned d) {
    return sys_days(year(y) / m / d);
}

const std::u16string kComputedNote =
    u"Revisione calcolata da GARAGIONA come la fissa l'art. 80 del Codice della Strada: la "
    u"prima entro quattro anni dall'immatricolazione, le altre entro due anni dall'ultima.";

void ExpectEvent(const CalendarEvent& event, sys_days day, Category category,
                 const std::u16string& summary, const std::u16string& description) {
    EXPECT_EQ(event.day, day);
    EXPECT_EQ(event.category, category);
    EXPECT_EQ(ToUtf8(event.summary), ToUtf8(summary));
    EXPECT_EQ(ToUtf8(event.description), ToUtf8(description));
}

CRecSx& EntryOf(VehicleArray& vehicles, std::size_t vehicle, Category category, std::size_t index) {
    return vehicles[vehicle]->Entries(category)[index];
}

// A typed Bollo, two Assicurazioni (one passed), two computed revisioni and a
// deadline by odometer: an event for each deadline by date, oldest first,
// and the one by odometer in the calendar's description.
TEST(DeadlineCalendar, HasAnEventForEachDeadlineByDate) {
    const VehicleArray vehicles = FamilyRegister();
    const DeadlineCalendar calendar = CollectDeadlineCalendar(vehicles, FamilyToday(), {});
    ASSERT_EQ(calendar.events.size(), 5u);
    ExpectEvent(calendar.events[0], Day(2024, 6, 10), Category::Assicurazione,
                u"Assicurazione ZZ999ZZ (Vespa \u00e8) - Polizza \u20ac",
                u"Veicolo: ZZ999ZZ (Vespa \u00e8)\nCategoria: Assicurazione\n"
                u"Descrizione: Polizza \u20ac\nScadenza: 10/06/2024\n"
                u"La copertura dura fino al 25/06/2024, 15 giorni dopo la scadenza (art. 170-bis "
                u"del Codice delle Assicurazioni Private).");
    ExpectEvent(calendar.events[1], Day(2024, 7, 31), Category::Revisione,
                u"Revisione di legge ZZ999ZZ (Vespa \u00e8)",
                u"Veicolo: ZZ999ZZ (Vespa \u00e8)\nCategoria: Revisione\nScadenza: 31/07/2024\n" +
                    kComputedNote);
    ExpectEvent(calendar.events[2], Day(2025, 1, 31), Category::Bollo,
                u"Bollo AB123CD (Fiat Panda) - Bollo 2025",
                u"Veicolo: AB123CD (Fiat Panda)\nCategoria: Bollo\nDescrizione: Bollo 2025\n"
                u"Scadenza: 31/01/2025");
    ExpectEvent(calendar.events[3], Day(2025, 3, 31), Category::Revisione,
                u"Revisione di legge AB123CD (Fiat Panda)",
                u"Veicolo: AB123CD (Fiat Panda)\nCategoria: Revisione\nScadenza: 31/03/2025\n" +
                    kComputedNote);
    ExpectEvent(calendar.events[4], Day(2025, 4, 1), Category::Assicurazione,
                u"Assicurazione AB123CD (Fiat Panda) - RC auto",
                u"Veicolo: AB123CD (Fiat Panda)\nCategoria: Assicurazione\nDescrizione: RC auto\n"
                u"Scadenza: 01/04/2025\nLa copertura dura fino al 16/04/2025, 15 giorni dopo la "
                u"scadenza (art. 170-bis del Codice delle Assicurazioni Private).");
    EXPECT_EQ(ToUtf8(calendar.description),
              "Scadenze del registro di GARAGIONA.\n\n"
              "Scadenze a km (senza data):\n"
              "AB123CD Fiat Panda - MANUTENZIONE: Cinghia a 60.000 km - mancano 19.000 km");
}

// Within 60 days of 15/06/2024, up to 14/08/2024: the passed Assicurazione
// and the Vespa's revisione; the deadlines by odometer are listed still.
TEST(DeadlineCalendar, WithinDaysKeepsTheDeadlinesDueByThen) {
    const VehicleArray vehicles = FamilyRegister();
    const DeadlineCalendar calendar = CollectDeadlineCalendar(vehicles, FamilyToday(), 60);
    ASSERT_EQ(calendar.events.size(), 2u);
    EXPECT_EQ(calendar.events[0].day, Day(2024, 6, 10));
    EXPECT_EQ(calendar.events[1].day, Day(2024, 7, 31));
    EXPECT_EQ(ToUtf8(calendar.description),
              "Scadenze del registro di GARAGIONA fino al 14/08/2024.\n\n"
              "Scadenze a km (senza data):\n"
              "AB123CD Fiat Panda - MANUTENZIONE: Cinghia a 60.000 km - mancano 19.000 km");
}

// A Data that is no date cannot be an event: the calendar's description
// lists it as the due deadlines word it. The same deadline typed twice is one
// event.
TEST(DeadlineCalendar, ListsDeadlinesWithoutADateInItsDescription) {
    VehicleArray vehicles = FamilyRegister();
    EntryOf(vehicles, 0, Category::Bollo, 2).m_text = {u"32/01/2025", u"Bollo", u"", u"", u""};
    vehicles[0]->EnsureBlankEntry(Category::Bollo);
    vehicles[0]
        ->Entries(Category::Bollo)
        .insert(vehicles[0]->Entries(Category::Bollo).begin(),
                EntryOf(vehicles, 0, Category::Bollo, 0));
    const DeadlineCalendar calendar = CollectDeadlineCalendar(vehicles, FamilyToday(), {});
    EXPECT_EQ(calendar.events.size(), 5u);
    EXPECT_EQ(ToUtf8(calendar.description),
              "Scadenze del registro di GARAGIONA.\n\n"
              "Scadenze a km (senza data):\n"
              "AB123CD Fiat Panda - MANUTENZIONE: Cinghia a 60.000 km - mancano 19.000 km\n\n"
              "Scadenze con una data non valida:\n"
              "32/01/2025 - SCADENZA BOLLO: AB123CD - DATA NON VALIDA");
}

TEST(DeadlineCalendar, OfARegisterWithoutDeadlinesHasNoEvents) {
    VehicleArray vehicles;
    vehicles.push_back(std::make_unique<CRecDx>());
    const DeadlineCalendar calendar = CollectDeadlineCalendar(vehicles, FamilyToday(), {});
    EXPECT_TRUE(calendar.events.empty());
    EXPECT_EQ(ToUtf8(calendar.description), "Scadenze del registro di GARAGIONA.");
}

std::vector<std::string> Uids(const VehicleArray& vehicles, std::time_t now) {
    std::vector<std::string> uids;
    for (const CalendarEvent& event : CollectDeadlineCalendar(vehicles, now, {}).events) {
        uids.push_back(event.uid);
    }
    return uids;
}

TEST(DeadlineUids, AreTheDateTheCategoryAndAHash) {
    const std::string uid = DeadlineUid(u"AB123CD", Category::Bollo, Day(2025, 1, 31), u"Bollo");
    ASSERT_EQ(uid.size(),
              std::string("20250131-bollo-").size() + 16 + std::string("@garagiona").size());
    EXPECT_EQ(uid.substr(0, 15), "20250131-bollo-");
    EXPECT_EQ(uid.substr(uid.size() - 10), "@garagiona");
    for (const char c : uid.substr(15, 16)) {
        EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << uid;
    }
}

// Two exports of the same register, a day apart, with the vehicle's Tipo, the
// order of the list and the other entries changed in between: the same UIDs.
TEST(DeadlineUids, AreTheSameAcrossExports) {
    VehicleArray vehicles = FamilyRegister();
    const std::vector<std::string> first = Uids(vehicles, FamilyToday());
    vehicles[0]->m_text[CRecDx::Tipo] = u"Panda 4x4";
    vehicles[1]->m_text[CRecDx::Intestatario] = u"Bianchi";
    auto& bollo = vehicles[0]->Entries(Category::Bollo);
    std::swap(bollo[0], bollo[1]);
    bollo[0].m_text[CRecSx::Importo] = u"183,00";
    EXPECT_EQ(Uids(vehicles, FamilyToday() + 24 * 3600), first);
}

TEST(DeadlineUids, DifferForDifferentDeadlines) {
    const VehicleArray vehicles = FamilyRegister();
    const std::vector<std::string> uids = Uids(vehicles, FamilyToday());
    EXPECT_EQ(std::set<std::string>(uids.begin(), uids.end()).size(), uids.size());

    const std::string base = DeadlineUid(u"AB123CD", Category::Bollo, Day(2025, 1, 31), u"Bollo");
    EXPECT_NE(DeadlineUid(u"AB123CE", Category::Bollo, Day(2025, 1, 31), u"Bollo"), base);
    EXPECT_NE(DeadlineUid(u"AB123CD", Category::Assicurazione, Day(2025, 1, 31), u"Bollo"), base);
    EXPECT_NE(DeadlineUid(u"AB123CD", Category::Bollo, Day(2025, 2, 1), u"Bollo"), base);
    EXPECT_NE(DeadlineUid(u"AB123CD", Category::Bollo, Day(2025, 1, 31), u"Bollo 2025"), base);
    // The parts are kept apart: a plate that ends where a description begins.
    EXPECT_NE(DeadlineUid(u"AB", Category::Bollo, Day(2025, 1, 31), u"C"),
              DeadlineUid(u"A", Category::Bollo, Day(2025, 1, 31), u"BC"));
}

// A deadline paid since is no longer in the calendar; the others keep theirs.
TEST(DeadlineUids, OfAPaidDeadlineGoWithIt) {
    VehicleArray vehicles = FamilyRegister();
    const std::vector<std::string> before = Uids(vehicles, FamilyToday());
    EntryOf(vehicles, 0, Category::Bollo, 0).m_text[CRecSx::Importo] = u"182,40";
    const std::vector<std::string> after = Uids(vehicles, FamilyToday());
    std::vector<std::string> expected = before;
    expected.erase(expected.begin() + 2); // the Bollo of 31/01/2025
    EXPECT_EQ(after, expected);
}

} // namespace
