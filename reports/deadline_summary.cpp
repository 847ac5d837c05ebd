#include "reports/deadline_summary.h"

#include "records/field_text.h"
#include "reports/deadline_order.h"
#include "reports/legal_revisione.h"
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

void AppendLine(std::u16string& text, const CRecDx& vehicle, Category category,
                const CRecSx& entry) {
    text.append(entry.m_text[CRecSx::Data]).append(u" - ");
    text.append(DeadlineLabel(category)).append(u" ");
    text.append(vehicle.m_text[CRecDx::Targa]);
}

} // namespace

void DeadlineLines::Add(const CRecDx& vehicle, Category category, const CRecSx& entry) {
    constexpr std::size_t kHead = 10;
    if (!IsDeadlineEntry(entry)) {
        return;
    }
    const std::size_t start = m_lines.size();
    AppendLine(m_lines, vehicle, category, entry);
    m_starts.push_back(start);
    const std::u16string_view line = std::u16string_view(m_lines).substr(start);
    m_keys.push_back(DateKey(line.substr(0, std::min(kHead, line.size()))));
}

void DeadlineLines::ForEachInOrder(const DeadlineLineVisitor& visit) const {
    const std::u16string_view all(m_lines);
    const std::vector<std::size_t> order = DeadlineOrder(m_keys);
    for (std::size_t position : order) {
        const std::size_t end =
            position + 1 < m_starts.size() ? m_starts[position + 1] : m_lines.size();
        visit(all.substr(m_starts[position], end - m_starts[position]));
    }
}

void ForEachDeadlineLineInOrder(const VehicleArray& vehicles, const DeadlineLineVisitor& visit) {
    // The lines are made in one pass over the register, in the order the
    // records lie in memory, into one block; the sort then only moves
    // positions, and the lines are handed out from that block, never reaching
    // back into records scattered over the heap.
    DeadlineLines lines;
    for (const auto& vehicle : vehicles) {
        for (Category category : kAllCategories) {
            for (const auto& entry : vehicle->Entries(category)) {
                lines.Add(*vehicle, category, *entry);
            }
        }
    }
    lines.ForEachInOrder(visit);
}

std::u16string BuildDeadlineSummaryText(const VehicleArray& vehicles) {
    std::u16string text;
    ForEachDeadlineLineInOrder(
        vehicles, [&](std::u16string_view line) { text.append(line).append(kReportLineEnd); });
    return text;
}

std::u16string BuildStartupDeadlineText(const VehicleArray& vehicles, std::time_t now) {
    std::u16string text = BuildDeadlineSummaryText(vehicles);
    text.append(LegalRevisioneSection(CollectLegalRevisioni(vehicles, now), !text.empty()));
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
    AppendLine(line, vehicle, category, entry);
    return line;
}
