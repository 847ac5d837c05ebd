#pragma once

#include "records/rec_dx.h"
#include "reports/calendar_day.h"

#include <chrono>
#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

// The revisione the law sets for cars and motorcycles (art. 80 of the Codice
// della Strada), worked out from the register when the user has not typed it:
// the first inspection is due by the last day of the month of the
// Immatricolazione four years on, every later one by the last day of the
// month of the last inspection two years on (registered 15/03/2020: by
// 31/03/2024; inspected 10/05/2026: by 31/05/2028).
//
// The last inspection is the Revisione entry with a Data and an Importo whose
// Data is the latest; an entry whose Data is no calendar date is not one. A
// vehicle gets a computed revisione only when
// - its Immatricolazione is a calendar date;
// - it is not out of use: a vehicle is out of use when its newest dated
//   entry, of any category, is more than two years old (before the same day
//   two years before today; a day the earlier month lacks, 29 February,
//   becomes its last day) and its computed due date is more than one year
//   past (before the same day one year before today). A car sold years ago
//   stays quiet, while one whose last inspection was its last entry, or one
//   with no dated entry at all, is reminded however late it is;
// - the user has typed no Revisione deadline (a Data and no Importo) of its
//   own that is dated after the last inspection or, with no inspection, any
//   such deadline at all: what the user typed comes first.
// Every date is read as the entry form tidies it (NormalizeDate, a missing
// year being found from `now`); today is the local day at `now`.
struct LegalRevisione {
    std::u16string plate;
    std::chrono::sys_days due;
    bool past = false; // due before today
    // The vehicle's place in the register, counting from 0 (the records
    // given to LegalRevisioneSource, the trailing blank one included).
    std::size_t vehicle = 0;
};

// The day by which the law wants an inspection: with `lastInspection`, the
// last day of its month two years on; without, the last day of the month of
// `registered` four years on.
std::chrono::sys_days LegalInspectionDue(std::optional<std::chrono::sys_days> lastInspection,
                                         std::chrono::sys_days registered);

// Gathers the computed revisioni of a register read record by record: a
// vehicle, then its entries, then the next vehicle. Only a few dates of the
// vehicle being read are kept, and the plate and date of each one that gets
// a revisione.
class LegalRevisioneSource {
public:
    explicit LegalRevisioneSource(std::time_t now);

    void Vehicle(const CRecDx& vehicle);
    void Entry(Category category, const CRecSx& entry);
    // The computed revisioni, nearest first, equal dates in register order; no
    // more records may be given after this.
    const std::vector<LegalRevisione>& Revisioni();

private:
    void KeepCurrent();

    std::optional<std::chrono::sys_days> m_today; // empty: no revisione can be judged
    // With m_today, the first days of the spans that keep a vehicle in use: an
    // entry dated since the one, a due date since the other.
    std::chrono::sys_days m_entrySince{};
    std::chrono::sys_days m_dueSince{};
    std::time_t m_now;
    std::vector<LegalRevisione> m_revisioni;
    bool m_sorted = false;

    // The vehicle being read.
    bool m_reading = false;
    std::size_t m_vehiclesRead = 0;
    std::u16string m_plate;
    std::optional<std::chrono::sys_days> m_registered;
    bool m_datedEntry = false;  // an entry whose Data is a calendar date
    bool m_recentEntry = false; // one dated since m_entrySince: the vehicle is in use
    std::optional<std::chrono::sys_days> m_lastInspection;
    std::optional<std::chrono::sys_days> m_latestOwnDeadline; // of those that read as dates
    bool m_hasOwnDeadline = false;                            // dated or not
};

// The computed revisioni of a whole register, as LegalRevisioneSource gives them.
std::vector<LegalRevisione> CollectLegalRevisioni(const VehicleArray& vehicles, std::time_t now);

// The line of a computed revisione, in the form of a deadline line with
// " (calcolata)" at its end: "31/03/2026 - SCADENZA REVISIONE: AB123CD
// (calcolata)"; one already past has " - SCADUTA" before that end, as a due
// deadline line has it: "31/03/2024 - SCADENZA REVISIONE: AB123CD - SCADUTA
// (calcolata)".
std::u16string LegalRevisioneLine(const LegalRevisione& revisione);

// What the start-up summary shows between its date lines and its deadlines by
// odometer: a blank line (when there are lines before it), "REVISIONI DI
// LEGGE:" and one LegalRevisioneLine each, each ended by CR LF. Empty when no
// vehicle has one, so that the summary is then what it is without them.
std::u16string LegalRevisioneSection(const std::vector<LegalRevisione>& revisioni, bool afterLines);
