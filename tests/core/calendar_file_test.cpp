// The calendar file as another program reads it: python3-icalendar (Debian)
// opens the file written and gives back the calendar's name and
// description, and each event's UID, all-day dates, texts and alarms
// (support/file_reader.h, tests/readers/ics_events.py).
#include "exchange/calendar_export.h"
#include "support/family_register.h"
#include "support/file_reader.h"
#include "support/folder_files.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::StartsWith;

// The reader's lines of each event, the "event UID" line first.
std::vector<std::vector<std::string>> Events(const ReaderRun& run) {
    std::vector<std::vector<std::string>> events;
    for (const std::string& line : run.lines) {
        if (line.starts_with("event ")) {
            events.emplace_back();
        }
        if (!events.empty()) {
            events.back().push_back(line);
        }
    }
    return events;
}

class CalendarFile : public testing::Test {
protected:
    ReaderRun Read(const VehicleArray& vehicles, std::time_t now) {
        WriteCalendarFile(m_path, vehicles, now, std::nullopt);
        ReaderRun run = ReadWith("ics_events.py", m_path);
        EXPECT_EQ(run.status, 0) << testing::PrintToString(run.lines);
        return run;
    }

    static std::vector<std::string> Uids(const ReaderRun& run) {
        std::vector<std::string> uids;
        for (const auto& event : Events(run)) {
            uids.push_back(event.front().substr(6));
        }
        return uids;
    }

    TempDir m_dir;
    std::filesystem::path m_path = m_dir.File("GARAGIONA scadenze.ics");
};

TEST_F(CalendarFile, IsNamedAndDescribesTheDeadlinesByOdometer) {
    const ReaderRun run = Read(FamilyRegister(), FamilyToday());
    EXPECT_THAT(run.lines,
                IsSupersetOf({
                    "calendar VERSION 2.0",
                    "calendar X-WR-CALNAME GARAGIONA scadenze",
                    "calendar NAME GARAGIONA scadenze",
                    "calendar DESCRIPTION Scadenze del registro di GARAGIONA.||Scadenze a km "
                    "(senza data):|AB123CD Fiat Panda - MANUTENZIONE: Cinghia a 60.000 km - "
                    "mancano 19.000 km",
                }));
    EXPECT_EQ(FolderFiles(m_dir.Path()), std::vector<std::string>{"GARAGIONA scadenze.ics"});
}

// Each deadline by date an all-day event, from its day to the next, with
// alarms at 9:00 seven days and one day before; the Assicurazione says until
// when the cover lasts.
TEST_F(CalendarFile, HasAnAllDayEventWithTwoAlarmsForEachDeadline) {
    const auto events = Events(Read(FamilyRegister(), FamilyToday()));
    ASSERT_EQ(events.size(), 5u);
    const std::vector<std::string>& bollo = events[2];
    EXPECT_THAT(bollo[0], StartsWith("event 20250131-bollo-"));
    EXPECT_THAT(bollo[1],
                testing::AllOf(StartsWith("  DTSTAMP datetime "), testing::EndsWith("+00:00")));
    EXPECT_THAT(std::vector<std::string>(bollo.begin() + 2, bollo.end()),
                ElementsAre("  DTSTART date 2025-01-31", "  DTEND date 2025-02-01",
                            "  SUMMARY Bollo AB123CD (Fiat Panda) - Bollo 2025",
                            "  DESCRIPTION Veicolo: AB123CD (Fiat Panda)|Categoria: "
                            "Bollo|Descrizione: Bollo 2025|Scadenza: 31/01/2025",
                            "  CATEGORIES Bollo", "  TRANSP TRANSPARENT",
                            "  alarm DISPLAY -7 days, 9:00:00 Bollo AB123CD (Fiat Panda) - Bollo "
                            "2025",
                            "  alarm DISPLAY -1 day, 9:00:00 Bollo AB123CD (Fiat Panda) - Bollo "
                            "2025"));
    EXPECT_THAT(events[0], IsSupersetOf({"  DTSTART date 2024-06-10",
                                         "  SUMMARY Assicurazione ZZ999ZZ (Vespa \u00e8) - "
                                         "Polizza \u20ac"}));
    EXPECT_THAT(events[0][5], testing::HasSubstr("La copertura dura fino al 25/06/2024, 15 giorni "
                                                 "dopo la scadenza (art. 170-bis"));
    EXPECT_THAT(events[3], IsSupersetOf({"  DTSTART date 2025-03-31", "  DTEND date 2025-04-01",
                                         "  SUMMARY Revisione di legge AB123CD (Fiat Panda)"}));
}

// Commas, semicolons, backslashes and line breaks are escaped as the format
// wants, so that the reader gives the texts back as typed.
TEST_F(CalendarFile, GivesBackTextsAsTyped) {
    VehicleArray vehicles = FamilyRegister();
    vehicles[0]->Entries(Category::Bollo)[0].m_text[CRecSx::Descrizione] =
        u"Bollo, 2025; rata \\ unica \U0001F697";
    const auto events = Events(Read(vehicles, FamilyToday()));
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[2][4],
              "  SUMMARY Bollo AB123CD (Fiat Panda) - Bollo, 2025; rata \\ unica \U0001F697");
}

// Exported again a day later, with the vehicle's Tipo changed: the same UIDs,
// so that a calendar imported again updates its events; each event its own.
TEST_F(CalendarFile, KeepsEachDeadlinesUidAcrossExports) {
    const std::vector<std::string> first = Uids(Read(FamilyRegister(), FamilyToday()));
    VehicleArray changed = FamilyRegister();
    changed[0]->m_text[CRecDx::Tipo] = u"Panda 4x4";
    const std::vector<std::string> second = Uids(Read(changed, FamilyToday() + 24 * 3600));
    EXPECT_EQ(second, first);
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 5u);
    for (const std::string& uid : first) {
        EXPECT_THAT(uid, testing::EndsWith("@garagiona"));
    }
}

} // namespace
