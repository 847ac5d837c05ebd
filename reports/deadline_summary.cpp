#include "reports/deadline_summary.h"

#include "records/field_text.h"
#include "reports/calendar_day.h"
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
    const std::int64_t year = TextToInt(head.substr(head.size() < 4 ? 0 : head.size() - 4));
    const std::int64_t month =
        TextToInt(head.size() > 3 ? head.substr(3, 2) : std::u16string_view());
    const std::int64_t day = TextToInt(head.substr(0, 2));
    if (year == 0 || month == 0 || day == 0) {
        return kUnreadableDateKey;
    }
    return ((year + 1000) * 1000 + (month + 100)) * 1000 + (day + 100);
}

// The units of a block of lines: 64 KiB, from the heap rather than mapped
// one by one.
constexpr std::size_t kBlockUnits = std::size_t{1} << 15;

// The pieces of the line of a deadline, one after the other: "Data - SCADENZA
// ...: Targa", then `mark` (empty, or " - SCADUTA").
std::array<std::u16string_view, 6> LineParts(const CRecDx& vehicle, Category category,
                                             const CRecSx& entry, std::u16string_view mark = {}) {
    return {entry.m_text[CRecSx::Data],    u" - ", DeadlineLabel(category), u" ",
            vehicle.m_text[CRecDx::Targa], mark};
}

constexpr std::u16string_view kPastMark = u" - SCADUTA";

} // namespace

DeadlineLines::DeadlineLines(std::time_t now) : m_today(LocalDay(now)), m_now(now) {}

void DeadlineLines::Add(const CRecDx& vehicle, Category category, const CRecSx& entry) {
    constexpr std::size_t kHead = 10;
    if (!IsDeadlineEntry(entry)) {
        return;
    }
    std::u16string_view mark;
    if (m_today) {
        const auto day = ReadCalendarDay(entry.m_text[CRecSx::Data], m_now);
        if (day && *day < *m_today) {
            mark = kPastMark;
        }
    }
    const std::array<std::u16string_view, 6> parts = LineParts(vehicle, category, entry, mark);
    std::size_t units = 0;
    for (const std::u16string_view part : parts) {
        units += part.size();
    }
    char16_t* const start = Room(units);
    char16_t* out = start;
    for (const std::u16string_view part : parts) {
        out = std::copy(part.begin(), part.end(), out);
    }
    const std::u16string_view line(start, units);
    m_lines.push_back(line);
    m_keys.push_back(DateKey(line.substr(0, std::min(kHead, line.size()))));
}

char16_t* DeadlineLines::Room(std::size_t units) {
    if (m_blocks.empty() || units > m_blockSize - m_blockUsed) {
        m_blockSize = std::max(units, kBlockUnits);
        m_blocks.push_back(std::make_unique_for_overwrite<char16_t[]>(m_blockSize));
        m_blockUsed = 0;
    }
    char16_t* room = m_blocks.back().get() + m_blockUsed;
    m_blockUsed += units;
    return room;
}

void DeadlineLines::ForEachInOrder(const DeadlineLineVisitor& visit) const {
    // The lines are handed out in date order, far from the order they were
    // made in: the views and the texts of the lines a few places ahead are
    // fetched into the cache while the current ones are written.
    constexpr std::size_t kViewsAhead = 16;
    constexpr std::size_t kTextsAhead = 8;
    const std::vector<std::size_t> order = DeadlineOrder(m_keys);
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i + kViewsAhead < order.size()) {
            __builtin_prefetch(&m_lines[order[i + kViewsAhead]]);
        }
        if (i + kTextsAhead < order.size()) {
            __builtin_prefetch(m_lines[order[i + kTextsAhead]].data());
        }
        visit(m_lines[order[i]]);
    }
}

namespace {

// The lines are made in one pass over the register, in the order the records
// lie in memory, into blocks of their own; the sort then only moves
// positions, and the lines are handed out from those blocks, never reaching
// back into records scattered over the heap.
void VisitInOrder(DeadlineLines& lines, const VehicleArray& vehicles,
                  const DeadlineLineVisitor& visit) {
    for (const auto& vehicle : vehicles) {
        for (Category category : kAllCategories) {
            for (const auto& entry : vehicle->Entries(category)) {
                lines.Add(*vehicle, category, entry);
            }
        }
    }
    lines.ForEachInOrder(visit);
}

} // namespace

void ForEachDeadlineLineInOrder(const VehicleArray& vehicles, const DeadlineLineVisitor& visit) {
    DeadlineLines lines;
    VisitInOrder(lines, vehicles, visit);
}

void ForEachDeadlineLineInOrder(const VehicleArray& vehicles, std::time_t now,
                                const DeadlineLineVisitor& visit) {
    DeadlineLines lines(now);
    VisitInOrder(lines, vehicles, visit);
}

std::u16string BuildDeadlineSummaryText(const VehicleArray& vehicles) {
    std::u16string text;
    ForEachDeadlineLineInOrder(
        vehicles, [&](std::u16string_view line) { text.append(line).append(kReportLineEnd); });
    return text;
}

std::u16string BuildStartupDeadlineText(const VehicleArray& vehicles, std::time_t now) {
    std::u16string text;
    ForEachDeadlineLineInOrder(
        vehicles, now, [&](std::u16string_view line) { text.append(line).append(kReportLineEnd); });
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
    for (const std::u16string_view part : LineParts(vehicle, category, entry)) {
        line.append(part);
    }
    return line;
}
