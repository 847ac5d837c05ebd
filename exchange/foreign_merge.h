#pragma once

#include "exchange/foreign_import.h"
#include "records/rec_dx.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// What merging a file of another program into the register did, or would do.
struct ForeignMerge {
    std::u16string plate;                         // the vehicle the entries went into
    bool newVehicle = false;                      // added before the trailing blank row
    std::u16string tipo;                          // of a new vehicle
    std::array<int, kCategoryCount> entries{};    // entries added, deadlines included
    std::array<int, kCategoryCount> deadlines{};  // of those, deadlines
    std::array<int, kCategoryCount> duplicates{}; // already there, not added again
    // Of the entries added, per category: the first and the last Data as
    // dd/mm/yyyy (empty when none has a date) and the sum of their Importo in
    // cents.
    std::array<std::u16string, kCategoryCount> firstDate;
    std::array<std::u16string, kCategoryCount> lastDate;
    std::array<std::int64_t, kCategoryCount> totalCents{};
    int Added() const;
};

// Merges the entries of `import` into the vehicle of `vehicles` whose Targa is
// `plate`, or `import.plate` when `plate` is empty. When no vehicle has it, a
// new one (that Targa, the file's Tipo or, when the file names none, the
// plate again, so that its entries can be shown) goes before the trailing
// blank row. An entry is added unless one of its category already has the
// same Data, Km and Importo (an entry added before it from the same file
// included): importing the same file again adds nothing. It goes before the
// first entry there before dated later (reports/entry_date_order.h), so that
// a list in date order stays so; after them all when none is, or when its
// Data is not dd/mm/yyyy. The merge only adds: every entry there before is
// kept as it was, in its order; only a category's last entry with all five
// texts empty, its blank row, makes room for the entries added. The register needs a plate: with
// none at all, nothing changes and the result names none.
ForeignMerge MergeForeignImport(VehicleArray& vehicles, const ForeignImport& import,
                                const std::u16string& plate);

// What MergeForeignImport would do, the register left as it is: for the
// preview shown before the user confirms.
ForeignMerge PreviewForeignImport(const VehicleArray& vehicles, const ForeignImport& import,
                                  const std::u16string& plate);

// What a merge adds, as the user reads it before confirming (UTF-8, lines
// ended by '\n'): the vehicle, per category the entries and the deadlines,
// the first and the last date and the total amount ("  Carburante: 3 spese,
// dal 05/03/2024 al 02/04/2024, totale 170,05"), miles and gallons made km
// and litres,
// the entries left out as already there, every row that could not be read
// (line and why), and a currency other than the euro. The file's name, the
// plate, the Tipo and the currency are quoted made visible (VisibleText);
// the readers' reasons come so already.
std::string ForeignPreviewText(const ForeignMerge& merge, const ForeignImport& import,
                               std::string_view fileName);
