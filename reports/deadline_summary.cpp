#include "reports/deadline_summary.h"

#include "records/field_text.h"
#include "reports/deadline_order.h"
#include "reports/odometer_deadlines.h"
#include "reports/report_text.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

constexpr std::array<std::u16string_view, kCategoryCount> kDeadlineLabels = {
    u"SCADENZA BOLLO:", u"SCADENZA REVISIONE:", u"SCADENZA ASSICURAZIONE:",
    u"SCADENZA MANUTENZIONE:", u"SCADENZA CARBURANTE:"};

// The date at the head of a line as one number that orders like (year, month,
// day): the year from the last four of the first ten characters, the month
// from the fourth and fifth, the day from the first two. kUnreadableDateKey when any
// of them reads 0. Read from at most four and two characters, the year lies in
// -999..9999 and month and day in -9..99, so the offsets keep every part
// positive and apart.
std::int64_t DateKey(const std::u16string& line) {
    const std::u16string head = line.substr(0, 10);
    const std::int64_t year = TextToInt(head.substr(head.size() < 4 ? 0 : head.size() - 4));
    const std::int64_t month = TextToInt(head.size() > 3 ? head.substr(3, 2) : std::u16string());
    const std::int64_t day = TextToInt(head.substr(0, 2));
    if (year == 0 || month == 0 || day == 0) {
        return kUnreadableDateKey;
    }
    return ((year + 1000) * 1000 + (month + 100)) * 1000 + (day + 100);
}

std::vector<std::u16string> CollectDeadlines(const VehicleArray& vehicles) {
    std::vector<std::u16string> lines;
    for (const auto& vehicle : vehicles) {
        for (Category category : kAllCategories) {
            for (const auto& entry : vehicle->Entries(category)) {
                if (IsDeadlineEntry(*entry)) {
                    lines.push_back(DeadlineLine(*vehicle, category, *entry));
                }
            }
        }
    }
    return lines;
}

// The keys of the lines, in their order.
std::vector<std::int64_t> DateKeys(const std::vector<std::u16string>& lines) {
    std::vector<std::int64_t> keys;
    keys.reserve(lines.size());
    for (const std::u16string& line : lines) {
        keys.push_back(DateKey(line));
    }
    return keys;
}

} // namespace

std::u16string BuildDeadlineSummaryText(const VehicleArray& vehicles) {
    const std::vector<std::u16string> lines = CollectDeadlines(vehicles);
    std::u16string text;
    for (std::size_t position : DeadlineOrder(DateKeys(lines))) {
        text.append(lines[position]).append(kReportLineEnd);
    }
    return text;
}

std::u16string BuildStartupDeadlineText(const VehicleArray& vehicles) {
    std::u16string text = BuildDeadlineSummaryText(vehicles);
    return text.append(OdometerDeadlineSection(vehicles, !text.empty()));
}

bool IsDeadlineEntry(const CRecSx& entry) {
    return !entry.m_text[CRecSx::Data].empty() && entry.m_text[CRecSx::Importo].empty();
}

std::u16string DeadlineLine(const CRecDx& vehicle, Category category, const CRecSx& entry) {
    std::u16string line = entry.m_text[CRecSx::Data];
    line.append(u" - ").append(kDeadlineLabels[static_cast<std::size_t>(category)]).append(u" ");
    return line.append(vehicle.m_text[CRecDx::Targa]);
}
