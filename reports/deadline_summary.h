#pragma once

#include "records/rec_dx.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The coming deadlines of all vehicles: one line "date - SCADENZA label: plate"
// for every entry that has a Data and no Importo, collected vehicle by vehicle
// and category by category, then sorted by date. Every line ends with CR LF.
std::u16string BuildDeadlineSummaryText(const VehicleArray& vehicles);

// What the summary box shows at start-up: the lines of BuildDeadlineSummaryText,
// a date before today (the local day at `now`, the Data read as the entry form
// tidies it) ending in " - SCADUTA" as the due deadlines have it, then the
// revisioni the law sets that the user has not typed (LegalRevisioneSection,
// judged at `now`), then the deadlines by odometer (OdometerDeadlineSection),
// each section only when it has lines and after a blank line when something
// comes before it:
//     01/03/2026 - SCADENZA BOLLO: AB123CD - SCADUTA
//     20/12/2026 - SCADENZA BOLLO: AB123CD
//
//     REVISIONI DI LEGGE:
//     31/03/2024 - SCADENZA REVISIONE: EF456GH - SCADUTA (calcolata)
//     31/05/2028 - SCADENZA REVISIONE: AB123CD (calcolata)
//
//     SCADENZE A KM:
//     AB123CD Auto - MANUTENZIONE: Tagliando a 120.000 km - mancano 1.500 km
std::u16string BuildStartupDeadlineText(const VehicleArray& vehicles, std::time_t now);

// The lines of BuildDeadlineSummaryText in its order, each without its line
// end; a line is valid only during its visit.
using DeadlineLineVisitor = std::function<void(std::u16string_view line)>;
void ForEachDeadlineLineInOrder(const VehicleArray& vehicles, const DeadlineLineVisitor& visit);
// The same lines as the start-up summary shows them: a past one marked.
void ForEachDeadlineLineInOrder(const VehicleArray& vehicles, std::time_t now,
                                const DeadlineLineVisitor& visit);

// The lines of the summary gathered entry by entry, in collection order
// (vehicle by vehicle, category by category), then handed out sorted: what
// ForEachDeadlineLineInOrder does over a register, for records read one at a
// time.
class DeadlineLines {
public:
    DeadlineLines() = default;
    // Lines of a date before the local day at `now` end in " - SCADUTA", as in
    // the start-up summary.
    explicit DeadlineLines(std::time_t now);

    // The line of `entry` when it is a deadline entry; nothing otherwise.
    void Add(const CRecDx& vehicle, Category category, const CRecSx& entry);
    void ForEachInOrder(const DeadlineLineVisitor& visit) const;
    bool Empty() const { return m_lines.empty(); }

private:
    // Room for `units` more units, in the last block when they fit there, in
    // a new block otherwise.
    char16_t* Room(std::size_t units);

    // Every line, one after the other, in blocks that never move once made:
    // the lines gathered are never copied again as more come.
    std::vector<std::unique_ptr<char16_t[]>> m_blocks;
    std::size_t m_blockSize = 0;                  // units of the last block
    std::size_t m_blockUsed = 0;                  // of which in use
    std::vector<std::u16string_view> m_lines;     // each line, in its block
    std::vector<std::int64_t> m_keys;             // the date key of each
    std::optional<std::chrono::sys_days> m_today; // set: past lines are marked
    std::time_t m_now = 0;
};

// "SCADENZA BOLLO:" and the others: the label of a deadline line.
std::u16string_view DeadlineLabel(Category category);

// A deadline entry: a Data and no Importo.
bool IsDeadlineEntry(const CRecSx& entry);

// "date - SCADENZA label: plate", the line of a deadline entry.
std::u16string DeadlineLine(const CRecDx& vehicle, Category category, const CRecSx& entry);
