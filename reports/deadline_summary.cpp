#include "reports/deadline_summary.h"

#include "records/field_text.h"
#include "reports/deadline_order.h"
#include "reports/odometer_deadlines.h"
#include "reports/report_text.h"

#include <algorithm>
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
std::int64_t DateKey(std::u16string_view head) {
    const std::int64_t year =
        TextToInt(std::u16string(head.substr(head.size() < 4 ? 0 : head.size() - 4)));
    const std::int64_t month =
        TextToInt(head.size() > 3 ? std::u16string(head.substr(3, 2)) : std::u16string());
    const std::int64_t day = TextToInt(std::u16string(head.substr(0, 2)));
    if (year == 0 || month == 0 || day == 0) {
        return kUnreadableDateKey;
    }
    return ((year + 1000) * 1000 + (month + 100)) * 1000 + (day + 100);
}

// A deadline entry with its vehicle and category: what its line is made of.
struct Deadline {
    const CRecDx* vehicle;
    Category category;
    const CRecSx* entry;
};

std::vector<Deadline> CollectDeadlines(const VehicleArray& vehicles) {
    std::vector<Deadline> deadlines;
    for (const auto& vehicle : vehicles) {
        for (Category category : kAllCategories) {
            for (const auto& entry : vehicle->Entries(category)) {
                if (IsDeadlineEntry(*entry)) {
                    deadlines.push_back({vehicle.get(), category, entry.get()});
                }
            }
        }
    }
    return deadlines;
}

// The key of the line of `deadline`, read from the line's first ten
// characters as DeadlineLine makes them, without making the line.
std::int64_t LineDateKey(const Deadline& deadline) {
    constexpr std::size_t kHead = 10;
    const std::u16string& date = deadline.entry->m_text[CRecSx::Data];
    if (date.size() >= kHead) {
        return DateKey(std::u16string_view(date).substr(0, kHead));
    }
    std::u16string head = date;
    head.append(u" - ").append(DeadlineLabel(deadline.category)).append(u" ");
    head.append(deadline.vehicle->m_text[CRecDx::Targa]);
    return DateKey(std::u16string_view(head).substr(0, std::min(kHead, head.size())));
}

void AppendLine(std::u16string& text, const Deadline& deadline) {
    text.append(deadline.entry->m_text[CRecSx::Data]).append(u" - ");
    text.append(DeadlineLabel(deadline.category)).append(u" ");
    text.append(deadline.vehicle->m_text[CRecDx::Targa]).append(kReportLineEnd);
}

} // namespace

void ForEachDeadlineInOrder(const VehicleArray& vehicles, const DeadlineVisitor& visit) {
    const std::vector<Deadline> deadlines = CollectDeadlines(vehicles);
    std::vector<std::int64_t> keys;
    keys.reserve(deadlines.size());
    for (const Deadline& deadline : deadlines) {
        keys.push_back(LineDateKey(deadline));
    }
    for (std::size_t position : DeadlineOrder(keys)) {
        const Deadline& deadline = deadlines[position];
        visit(*deadline.vehicle, deadline.category, *deadline.entry);
    }
}

std::u16string BuildDeadlineSummaryText(const VehicleArray& vehicles) {
    std::u16string text;
    ForEachDeadlineInOrder(vehicles,
                           [&](const CRecDx& vehicle, Category category, const CRecSx& entry) {
                               AppendLine(text, {&vehicle, category, &entry});
                           });
    return text;
}

std::u16string BuildStartupDeadlineText(const VehicleArray& vehicles) {
    std::u16string text = BuildDeadlineSummaryText(vehicles);
    return text.append(OdometerDeadlineSection(vehicles, !text.empty()));
}

std::u16string_view DeadlineLabel(Category category) {
    return kDeadlineLabels[static_cast<std::size_t>(category)];
}

bool IsDeadlineEntry(const CRecSx& entry) {
    return !entry.m_text[CRecSx::Data].empty() && entry.m_text[CRecSx::Importo].empty();
}

std::u16string DeadlineLine(const CRecDx& vehicle, Category category, const CRecSx& entry) {
    std::u16string line;
    AppendLine(line, {&vehicle, category, &entry});
    line.resize(line.size() - kReportLineEnd.size());
    return line;
}
