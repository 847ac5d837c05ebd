#include "exchange/calendar_events.h"

#include "records/code_page.h"
#include "reports/calendar_day.h"
#include "reports/dated_deadlines.h"
#include "reports/insurance_cover.h"
#include "reports/odometer_deadlines.h"
#include "reports/report_text.h"

#include <cstdint>
#include <cstdio>
#include <set>

namespace {

using std::chrono::sys_days;

// What stands for the Descrizione of a computed revisione in its UID, so that
// it never takes the UID of a typed one.
constexpr std::u16string_view kComputedMark = u"(calcolata)";

// "AB123CD (Fiat Panda)": the plate, then the Tipo in brackets.
std::u16string VehicleName(const CRecDx& vehicle) {
    std::u16string name = vehicle.m_text[CRecDx::Targa];
    if (const std::u16string& type = vehicle.m_text[CRecDx::Tipo]; !type.empty()) {
        if (!name.empty()) {
            name += u' ';
        }
        name.append(u"(").append(type).append(u")");
    }
    return name;
}

std::u16string Summary(const DatedDeadline& deadline, std::u16string_view description) {
    std::u16string summary(deadline.Computed() ? u"Revisione di legge"
                                               : CategoryLabel(deadline.category));
    if (const std::u16string vehicle = VehicleName(*deadline.vehicle); !vehicle.empty()) {
        summary.append(u" ").append(vehicle);
    }
    if (!description.empty()) {
        summary.append(u" - ").append(description);
    }
    return summary;
}

std::u16string Description(const DatedDeadline& deadline, std::u16string_view description) {
    std::u16string text = u"Veicolo: " + VehicleName(*deadline.vehicle) + u"\n";
    text.append(u"Categoria: ").append(CategoryLabel(deadline.category)).append(u"\n");
    if (!description.empty()) {
        text.append(u"Descrizione: ").append(description).append(u"\n");
    }
    text.append(u"Scadenza: ").append(DayText(*deadline.day));
    if (deadline.Computed()) {
        text.append(u"\nRevisione calcolata da GARAGIONA come la fissa l'art. 80 del Codice "
                    u"della Strada: la prima entro quattro anni dall'immatricolazione, le altre "
                    u"entro due anni dall'ultima.");
    } else if (deadline.category == Category::Assicurazione) {
        text.append(u"\nLa copertura dura fino al ")
            .append(DayText(InsuranceCoverEnd(*deadline.day)))
            .append(u", " + CountText(kInsuranceGraceDays) +
                    u" giorni dopo la scadenza (art. 170-bis del Codice delle Assicurazioni "
                    u"Private).");
    }
    return text;
}

std::u16string CalendarDescription(const std::vector<DatedDeadline>& undated,
                                   const VehicleArray& vehicles, std::time_t now,
                                   std::optional<int> withinDays) {
    std::u16string text = u"Scadenze del registro di GARAGIONA";
    if (const auto today = LocalDay(now); withinDays && today) {
        text.append(u" fino al ").append(DayText(*today + std::chrono::days(*withinDays)));
    }
    text.append(u".");
    const std::vector<OdometerDeadline> byOdometer = CollectOdometerDeadlines(vehicles);
    if (!byOdometer.empty()) {
        text.append(u"\n\nScadenze a km (senza data):");
        for (const OdometerDeadline& deadline : byOdometer) {
            text.append(u"\n").append(OdometerDeadlineLine(deadline));
        }
    }
    if (!undated.empty()) {
        text.append(u"\n\nScadenze con una data non valida:");
        for (const DatedDeadline& deadline : undated) {
            text.append(u"\n").append(deadline.line);
        }
    }
    return text;
}

void AddToHash(std::uint64_t& hash, std::string_view bytes) {
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    // A separator no UTF-8 text holds, so that "AB" + "C" is not "A" + "BC".
    hash ^= 0xFF;
    hash *= 0x100000001b3ULL;
}

} // namespace

std::string DeadlineUid(std::u16string_view plate, Category category, sys_days day,
                        std::u16string_view description) {
    const std::chrono::year_month_day date{day};
    char dateText[16];
    std::snprintf(dateText, sizeof dateText, "%04d%02u%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    AddToHash(hash, ToUtf8(plate));
    AddToHash(hash, CategoryKeyword(category));
    AddToHash(hash, dateText);
    AddToHash(hash, ToUtf8(description));
    std::string keyword(CategoryKeyword(category));
    for (char& c : keyword) {
        c = static_cast<char>(c - 'A' + 'a');
    }
    char hashText[24];
    std::snprintf(hashText, sizeof hashText, "%016llx", static_cast<unsigned long long>(hash));
    return std::string(dateText) + "-" + keyword + "-" + hashText + "@garagiona";
}

DeadlineCalendar CollectDeadlineCalendar(const VehicleArray& vehicles, std::time_t now,
                                         std::optional<int> withinDays) {
    DeadlineCalendar calendar;
    std::vector<DatedDeadline> undated;
    std::set<std::string> uids;
    for (DatedDeadline& deadline : CollectDatedDeadlines(vehicles, now, withinDays)) {
        if (!deadline.day) {
            undated.push_back(std::move(deadline));
            continue;
        }
        const std::u16string_view description =
            deadline.Computed() ? std::u16string_view()
                                : std::u16string_view(deadline.entry->m_text[CRecSx::Descrizione]);
        std::string uid =
            DeadlineUid(deadline.vehicle->m_text[CRecDx::Targa], deadline.category, *deadline.day,
                        deadline.Computed() ? kComputedMark : description);
        if (!uids.insert(uid).second) {
            continue; // the same deadline typed twice
        }
        calendar.events.push_back({std::move(uid), *deadline.day, deadline.category,
                                   Summary(deadline, description),
                                   Description(deadline, description)});
    }
    calendar.description = CalendarDescription(undated, vehicles, now, withinDays);
    return calendar;
}
