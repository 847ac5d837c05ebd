#include "reports/deadline_summary.h"

#include "records/field_text.h"
#include "reports/report_text.h"

#include <array>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr std::array<std::u16string_view, kCategoryCount> kDeadlineLabels = {
    u"SCADENZA BOLLO:", u"SCADENZA REVISIONE:", u"SCADENZA ASSICURAZIONE:",
    u"SCADENZA MANUTENZIONE:", u"SCADENZA CARBURANTE:"};

// A line with the date read from its head: year from the last four of its
// first ten characters, month from the fourth and fifth, day from the first two.
struct DeadlineLine {
    std::u16string text;
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;

    explicit DeadlineLine(std::u16string line) : text(std::move(line)) {
        const std::u16string head = text.substr(0, 10);
        year = TextToInt(head.substr(head.size() < 4 ? 0 : head.size() - 4));
        month = TextToInt(head.size() > 3 ? head.substr(3, 2) : std::u16string());
        day = TextToInt(head.substr(0, 2));
    }

    bool Readable() const { return year != 0 && month != 0 && day != 0; }
    bool Before(const DeadlineLine& other) const {
        return std::tie(year, month, day) < std::tie(other.year, other.month, other.day);
    }
};

std::vector<DeadlineLine> CollectDeadlines(const VehicleArray& vehicles) {
    std::vector<DeadlineLine> lines;
    for (const auto& vehicle : vehicles) {
        for (Category category : kAllCategories) {
            const auto label = kDeadlineLabels[static_cast<std::size_t>(category)];
            for (const auto& entry : vehicle->Entries(category)) {
                const std::u16string& date = entry->m_text[CRecSx::Data];
                if (date.empty() || !entry->m_text[CRecSx::Importo].empty()) {
                    continue;
                }
                std::u16string line = date;
                line.append(u" - ").append(label).append(u" ");
                line.append(vehicle->m_text[CRecDx::Targa]);
                lines.emplace_back(std::move(line));
            }
        }
    }
    return lines;
}

// Exchange sort by date. Lines of equal date are not kept in collection order.
// A line whose date reads a 0 part ends the pass of its position, so lines
// after it may stay unsorted; the line itself is kept. Quadratic: about
// n * n / 2 comparisons of three integers (5 million for 3,000 deadlines).
void SortByDate(std::vector<DeadlineLine>& lines) {
    for (std::size_t o = 0; o + 1 < lines.size(); ++o) {
        for (std::size_t u = o + 1; u < lines.size(); ++u) {
            if (!lines[o].Readable() || !lines[u].Readable()) {
                break;
            }
            if (lines[u].Before(lines[o])) {
                std::swap(lines[o], lines[u]);
            }
        }
    }
}

} // namespace

std::u16string BuildDeadlineSummaryText(const VehicleArray& vehicles) {
    std::vector<DeadlineLine> lines = CollectDeadlines(vehicles);
    SortByDate(lines);
    std::u16string text;
    for (const DeadlineLine& line : lines) {
        text.append(line.text).append(kReportLineEnd);
    }
    return text;
}
