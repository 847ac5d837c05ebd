#pragma once

#include "records/category.h"
#include "records/rec_dx.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A deadline by odometer: an entry of a category with a Km column
// (CategoryHasKm) with a Km reading, no Data and no Importo ("Tagliando" at
// Km 120.000 in Manutenzione).
struct OdometerDeadline {
    const CRecDx* vehicle = nullptr;
    Category category = Category::Bollo;
    std::u16string description;
    std::int32_t dueKm = 0;
    // Due km minus the vehicle's odometer: negative once passed; empty when
    // the vehicle has no reading to compare with.
    std::optional<std::int64_t> kmToGo;
};

// A vehicle's odometer: the highest Km reading (OdometerReading) among its
// entries that have a Data, in the categories with a Km column
// (CategoryHasKm); empty when none has one.
std::optional<std::int32_t> VehicleOdometer(const CRecDx& vehicle);

// Every deadline by odometer of the register, in order of km still to go
// (passed ones first); those of vehicles without a reading come last. Equal
// distances keep the order of the register.
std::vector<OdometerDeadline> CollectOdometerDeadlines(const VehicleArray& vehicles);

// The deadlines by odometer of one vehicle, in that order.
std::vector<OdometerDeadline> VehicleOdometerDeadlines(const CRecDx& vehicle);

// How far the deadline is: "mancano 800 km" ("manca 1 km"), "superata" once
// the odometer is past the due km, "km attuali non noti" without a reading.
std::u16string OdometerDeadlineState(const OdometerDeadline& deadline);

// "AB123CD Auto - MANUTENZIONE: Tagliando a 120.000 km - mancano 800 km";
// the end is OdometerDeadlineState.
std::u16string OdometerDeadlineLine(const OdometerDeadline& deadline);

// What the start-up summary shows after its date lines: a blank line (when
// there are date lines before it), "SCADENZE A KM:" and one line per deadline
// by odometer, each ended by CR LF. Empty when there is no deadline by
// odometer, so that the summary is then exactly the date lines.
std::u16string OdometerDeadlineSection(const VehicleArray& vehicles, bool afterDateLines);
