/*
 * Fills one vehicle with texts and entries and cuts its expense summary into lines that tests can
 * search. SetUp fixes the time zone first, since the summary is built for a moment in time: in
 * Rome kSummaryNow reads 14:00, two hours ahead of UTC.
 */
#include "support/expense_summary_fixture.h"

#include <cstdlib>
#include <memory>

void SetZone(const char* zone) {
    // This changes the zone of the whole process, and it stays set after the test.
    setenv("TZ", zone, 1);
    tzset();
}

std::u16string LineAfter(const std::vector<std::u16string>& lines, std::u16string_view head) {
    // A head found on the last line has no line after it, so the search also ends in "missing".
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].starts_with(head)) {
            return lines[i + 1];
        }
    }
    return u"missing";
}

void ExpenseSummaryTest::SetUp() {
    SetZone("Europe/Rome");
}

CRecDx& ExpenseSummaryTest::Vehicle(std::u16string registered) {
    // Only the vehicle's own five texts are replaced; entries added earlier stay.
    m_vehicle.m_text = {u"AB123CD", u"Auto", std::move(registered), u"Mario Rossi", u"66"};
    return m_vehicle;
}

void ExpenseSummaryTest::Add(Category category, const std::vector<SummaryEntry>& entries) {
    for (const SummaryEntry& e : entries) {
        CRecSx entry;
        // The fifth text of an entry is left empty.
        entry.m_text = {e.data, e.descrizione, e.importo, e.km, u""};
        m_vehicle.Entries(category).push_back(std::move(entry));
    }
    m_vehicle.EnsureBlankEntry(category);
}

ExpenseSummary ExpenseSummaryTest::Build(std::time_t now) const {
    return BuildExpenseSummaryText(m_vehicle, now);
}

std::vector<std::u16string> ExpenseSummaryTest::Lines(std::time_t now) const {
    const std::u16string text = Build(now).text;
    std::vector<std::u16string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find(u"\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}
