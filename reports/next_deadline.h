#pragma once

#include "records/category.h"
#include "records/rec_dx.h"

#include <array>
#include <ctime>
#include <optional>
#include <string>

using EntryTexts = std::array<std::u16string, CRecSx::kFieldCount>;

enum class PaidDeadline { None, ByDate, ByOdometer };

// Which deadline an edit that turned the texts `before` of an entry of
// `category` into `after` paid: a deadline by date (a Data, no Importo) that
// got an Importo, or a deadline by odometer (a Km, neither Data nor Importo)
// that got a Data and an Importo. None for Carburante, whose entries are
// fill-ups, and for an entry that had an Importo already.
PaidDeadline PaysADeadline(Category category, const EntryTexts& before, const EntryTexts& after);

// The next deadline of the same kind, once the entry at `paid` of `category`
// of `vehicle` has been paid as `kind` says (PaysADeadline): its Descrizione, and
// - by date, a Data: for Revisione the last day of the month 24 months after
//   the inspection paid; for the others one year after the paid Data or, when
//   the two latest other entries of the category dated before it are 1 to 24
//   whole months apart, that many months after it (a day the month lacks
//   becomes its last day: 31/01 plus one month is 28/02 or 29/02);
//   a Descrizione that holds the year of the paid Data as a number of its
//   own has it advanced to the year of the new Data ("Bollo auto 2026" paid
//   on 31/01/2026: "Bollo auto 2027");
// - by odometer, a Km: the paid Km plus the distance between it and the
//   highest Km below it among the category's entries with the same
//   Descrizione; with no such entry, no Km (the user types it).
// Dates are read as the entry form tidies them (NormalizeDate, with `now`
// for a missing year); empty when the paid Data or Km cannot be read.
std::optional<EntryTexts> ProposeNextDeadline(const CRecDx& vehicle, Category category, int paid,
                                              PaidDeadline kind, std::time_t now);
