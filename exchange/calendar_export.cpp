#include "exchange/calendar_export.h"

#include "records/code_page.h"

#include <libical/ical.h>

#include <memory>

namespace fs = std::filesystem;

namespace {

// The calendar being made.
class CalendarWriter {
public:
    CalendarWriter() : m_root(icalcomponent_new_vcalendar()) {}
    CalendarWriter(const CalendarWriter&) = delete;
    CalendarWriter& operator=(const CalendarWriter&) = delete;
    ~CalendarWriter() { icalcomponent_free(m_root); } // with everything added to it

    void Describe(const DeadlineCalendar& calendar) {
        const std::string name = "GARAGIONA scadenze";
        const std::string description = ToUtf8(calendar.description);
        icalcomponent_add_property(m_root, icalproperty_new_prodid("-//GARAGIONA//Scadenze//IT"));
        icalcomponent_add_property(m_root, icalproperty_new_version("2.0"));
        icalcomponent_add_property(m_root, icalproperty_new_calscale("GREGORIAN"));
        icalcomponent_add_property(m_root, icalproperty_new_name(name.c_str()));
        icalcomponent_add_property(m_root, XProperty("X-WR-CALNAME", name));
        icalcomponent_add_property(m_root, icalproperty_new_description(description.c_str()));
        icalcomponent_add_property(m_root, XProperty("X-WR-CALDESC", description));
    }

    void Add(const CalendarEvent& event, const icaltimetype& stamp) {
        const std::string summary = ToUtf8(event.summary);
        icalcomponent* vevent = icalcomponent_new_vevent();
        icalcomponent_add_component(m_root, vevent); // the calendar owns it from here
        icalcomponent_add_property(vevent, icalproperty_new_uid(event.uid.c_str()));
        icalcomponent_add_property(vevent, icalproperty_new_dtstamp(stamp));
        icalcomponent_add_property(vevent, icalproperty_new_dtstart(DateOf(event.day)));
        icalcomponent_add_property(
            vevent, icalproperty_new_dtend(DateOf(event.day + std::chrono::days(1))));
        icalcomponent_add_property(vevent, icalproperty_new_summary(summary.c_str()));
        icalcomponent_add_property(vevent,
                                   icalproperty_new_description(ToUtf8(event.description).c_str()));
        icalcomponent_add_property(
            vevent, icalproperty_new_categories(ToUtf8(CategoryLabel(event.category)).c_str()));
        icalcomponent_add_property(vevent, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        // 9:00 seven days and one day before the day begins.
        AddAlarm(vevent, "-P6DT15H", summary);
        AddAlarm(vevent, "-PT15H", summary);
    }

    icaltimetype Utc(std::time_t stamp) const {
        return icaltime_from_timet_with_zone(stamp, 0, icaltimezone_get_utc_timezone());
    }

    std::string Text() const {
        char* text = icalcomponent_as_ical_string_r(m_root);
        if (text == nullptr) {
            return {};
        }
        std::string bytes(text);
        icalmemory_free_buffer(text);
        return bytes;
    }

private:
    icaltimetype DateOf(std::chrono::sys_days day) const {
        const std::chrono::year_month_day date{day};
        icaltimetype time = icaltime_null_date();
        time.year = static_cast<int>(date.year());
        time.month = static_cast<int>(static_cast<unsigned>(date.month()));
        time.day = static_cast<int>(static_cast<unsigned>(date.day()));
        return time;
    }

    icalproperty* XProperty(const char* name, const std::string& value) const {
        icalproperty* property = icalproperty_new_x(value.c_str());
        icalproperty_set_x_name(property, name);
        return property;
    }

    // A display alarm `before` the start of the event's day.
    void AddAlarm(icalcomponent* vevent, const char* before, const std::string& text) const {
        icalcomponent* alarm = icalcomponent_new_valarm();
        icalcomponent_add_component(vevent, alarm);
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        icalcomponent_add_property(alarm, icalproperty_new_description(text.c_str()));
        icaltriggertype trigger{};
        trigger.time = icaltime_null_time();
        trigger.duration = icaldurationtype_from_string(before);
        icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
    }

    icalcomponent* m_root;
};

} // namespace

std::string CalendarBytes(const DeadlineCalendar& calendar, std::time_t stamp) {
    CalendarWriter writer;
    writer.Describe(calendar);
    const icaltimetype utcStamp = writer.Utc(stamp);
    for (const CalendarEvent& event : calendar.events) {
        writer.Add(event, utcStamp);
    }
    return writer.Text();
}

void WriteCalendarFile(const fs::path& path, const VehicleArray& vehicles, std::time_t now,
                       std::optional<int> withinDays, std::optional<fs::perms> newFileMode) {
    const std::string bytes =
        CalendarBytes(CollectDeadlineCalendar(vehicles, now, withinDays), now);
    WriteFileAtomically(
        path, [&bytes](const BytesSink& put) { put(bytes); }, newFileMode);
}

void WriteCalendarFile(const fs::path& path, const VehicleArray& vehicles, std::time_t now,
                       std::optional<int> withinDays, const WriteFunction& write) {
    const std::string bytes =
        CalendarBytes(CollectDeadlineCalendar(vehicles, now, withinDays), now);
    WriteFileAtomically(path, bytes, write);
}
