#pragma once

#include "records/rec_dx.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The coming deadlines of all vehicles: one line "date - SCADENZA label: plate"
// for every entry that has a Data and no Importo, collected vehicle by vehicle
// and category by category, then sorted by date. Every line ends with CR LF.
std::u16string BuildDeadlineSummaryText(const VehicleArray& vehicles);

// What the summary box shows at start-up: BuildDeadlineSummaryText, then the
// deadlines by odometer (OdometerDeadlineSection) when there are any.
std::u16string BuildStartupDeadlineText(const VehicleArray& vehicles);

// The lines of BuildDeadlineSummaryText in its order, each without its line
// end; a line is valid only during its visit.
using DeadlineLineVisitor = std::function<void(std::u16string_view line)>;
void ForEachDeadlineLineInOrder(const VehicleArray& vehicles, const DeadlineLineVisitor& visit);

// The lines of the summary gathered entry by entry, in collection order
// (vehicle by vehicle, category by category), then handed out sorted: what
// ForEachDeadlineLineInOrder does over a register, for records read one at a
// time.
class DeadlineLines {
public:
    // The line of `entry` when it is a deadline entry; nothing otherwise.
    void Add(const CRecDx& vehicle, Category category, const CRecSx& entry);
    void ForEachInOrder(const DeadlineLineVisitor& visit) const;
    bool Empty() const { return m_starts.empty(); }

private:
    std::u16string m_lines;            // every line, one after the other
    std::vector<std::size_t> m_starts; // where each begins in m_lines
    std::vector<std::int64_t> m_keys;  // the date key of each
};

// "SCADENZA BOLLO:" and the others: the label of a deadline line.
std::u16string_view DeadlineLabel(Category category);

// A deadline entry: a Data and no Importo.
bool IsDeadlineEntry(const CRecSx& entry);

// "date - SCADENZA label: plate", the line of a deadline entry.
std::u16string DeadlineLine(const CRecDx& vehicle, Category category, const CRecSx& entry);
