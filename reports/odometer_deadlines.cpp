#include "reports/odometer_deadlines.h"

#include "records/odometer_reading.h"
#include "reports/report_text.h"

#include <algorithm>

std::optional<std::int32_t> VehicleOdometer(const CRecDx& vehicle) {
    std::optional<std::int32_t> highest;
    for (Category category : kAllCategories) {
        if (!CategoryHasKm(category)) {
            continue;
        }
        for (const auto& entry : vehicle.Entries(category)) {
            if (entry.m_text[CRecSx::Data].empty()) {
                continue;
            }
            const auto reading = OdometerReading(entry.m_text[CRecSx::Km]);
            if (reading && (!highest || *reading > *highest)) {
                highest = reading;
            }
        }
    }
    return highest;
}

namespace {

void AddOdometerDeadlines(const CRecDx& vehicle, std::vector<OdometerDeadline>& deadlines) {
    // The odometer is worked out once, for a vehicle with a deadline by
    // odometer: most have none, and most entries are dated.
    std::optional<std::optional<std::int32_t>> odometerOnce;
    for (Category category : kAllCategories) {
        if (!CategoryHasKm(category)) {
            continue;
        }
        for (const auto& entry : vehicle.Entries(category)) {
            const auto& text = entry.m_text;
            if (!text[CRecSx::Data].empty() || !text[CRecSx::Importo].empty()) {
                continue;
            }
            const auto dueKm = OdometerReading(text[CRecSx::Km]);
            if (!dueKm) {
                continue;
            }
            if (!odometerOnce) {
                odometerOnce = VehicleOdometer(vehicle);
            }
            const std::optional<std::int32_t> odometer = *odometerOnce;
            OdometerDeadline deadline{&vehicle, category, std::u16string(text[CRecSx::Descrizione]),
                                      *dueKm, std::nullopt};
            if (odometer) {
                deadline.kmToGo = std::int64_t{*dueKm} - *odometer;
            }
            deadlines.push_back(std::move(deadline));
        }
    }
}

void SortByKmToGo(std::vector<OdometerDeadline>& deadlines) {
    std::stable_sort(deadlines.begin(), deadlines.end(),
                     [](const OdometerDeadline& a, const OdometerDeadline& b) {
                         if (!a.kmToGo || !b.kmToGo) {
                             return a.kmToGo.has_value() && !b.kmToGo.has_value();
                         }
                         return *a.kmToGo < *b.kmToGo;
                     });
}

} // namespace

std::vector<OdometerDeadline> CollectOdometerDeadlines(const VehicleArray& vehicles) {
    std::vector<OdometerDeadline> deadlines;
    for (const auto& vehicle : vehicles) {
        AddOdometerDeadlines(*vehicle, deadlines);
    }
    SortByKmToGo(deadlines);
    return deadlines;
}

std::vector<OdometerDeadline> VehicleOdometerDeadlines(const CRecDx& vehicle) {
    std::vector<OdometerDeadline> deadlines;
    AddOdometerDeadlines(vehicle, deadlines);
    SortByKmToGo(deadlines);
    return deadlines;
}

std::u16string OdometerDeadlineState(const OdometerDeadline& deadline) {
    if (!deadline.kmToGo) {
        return u"km attuali non noti";
    }
    if (*deadline.kmToGo < 0) {
        return u"superata";
    }
    std::u16string state(*deadline.kmToGo == 1 ? u"manca " : u"mancano ");
    return state.append(KmText(*deadline.kmToGo)).append(u" km");
}

std::u16string OdometerDeadlineLine(const OdometerDeadline& deadline) {
    std::u16string line(deadline.vehicle->m_text[CRecDx::Targa]);
    if (const auto type = deadline.vehicle->m_text[CRecDx::Tipo]; !type.empty()) {
        line.append(u" ").append(type);
    }
    line.append(u" - ").append(AsciiText(CategoryKeyword(deadline.category))).append(u": ");
    if (!deadline.description.empty()) {
        line.append(deadline.description).append(u" ");
    }
    line.append(u"a ").append(KmText(deadline.dueKm)).append(u" km - ");
    return line.append(OdometerDeadlineState(deadline));
}

std::u16string OdometerDeadlineSection(const VehicleArray& vehicles, bool afterDateLines) {
    const std::vector<OdometerDeadline> deadlines = CollectOdometerDeadlines(vehicles);
    if (deadlines.empty()) {
        return {};
    }
    std::u16string text;
    if (afterDateLines) {
        text.append(kReportLineEnd);
    }
    text.append(u"SCADENZE A KM:").append(kReportLineEnd);
    for (const OdometerDeadline& deadline : deadlines) {
        text.append(OdometerDeadlineLine(deadline)).append(kReportLineEnd);
    }
    return text;
}
