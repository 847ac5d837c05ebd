#include "exchange/calendar_export.h"

#include "exchange/libical_functions.h"
#include "records/code_page.h"

#include <memory>

namespace fs = std::filesystem;

namespace {

// The calendar being made, with the libical it is made with.
class CalendarWriter {
public:
    explicit CalendarWriter(const fs::path& forFile)
        : m_ical(LoadLibIcal(forFile)), m_root(m_ical.newVcalendar()) {}
    CalendarWriter(const CalendarWriter&) = delete;
    CalendarWriter& operator=(const CalendarWriter&) = delete;
    ~CalendarWriter() { m_ical.freeComponent(m_root); } // with everything added to it

    void Describe(const DeadlineCalendar& calendar) {
        const std::string name = "GARAGIONA scadenze";
        const std::string description = ToUtf8(calendar.description);
        m_ical.addProperty(m_root, m_ical.newProdid("-//GARAGIONA//Scadenze//IT"));
        m_ical.addProperty(m_root, m_ical.newVersion("2.0"));
        m_ical.addProperty(m_root, m_ical.newCalscale("GREGORIAN"));
        m_ical.addProperty(m_root, m_ical.newName(name.c_str()));
        m_ical.addProperty(m_root, XProperty("X-WR-CALNAME", name));
        m_ical.addProperty(m_root, m_ical.newDescription(description.c_str()));
        m_ical.addProperty(m_root, XProperty("X-WR-CALDESC", description));
    }

    void Add(const CalendarEvent& event, const icaltimetype& stamp) {
        const std::string summary = ToUtf8(event.summary);
        icalcomponent* vevent = m_ical.newVevent();
        m_ical.addComponent(m_root, vevent); // the calendar owns it from here
        m_ical.addProperty(vevent, m_ical.newUid(event.uid.c_str()));
        m_ical.addProperty(vevent, m_ical.newDtstamp(stamp));
        m_ical.addProperty(vevent, m_ical.newDtstart(DateOf(event.day)));
        m_ical.addProperty(vevent, m_ical.newDtend(DateOf(event.day + std::chrono::days(1))));
        m_ical.addProperty(vevent, m_ical.newSummary(summary.c_str()));
        m_ical.addProperty(vevent, m_ical.newDescription(ToUtf8(event.description).c_str()));
        m_ical.addProperty(vevent,
                           m_ical.newCategories(ToUtf8(CategoryLabel(event.category)).c_str()));
        m_ical.addProperty(vevent, m_ical.newTransp(ICAL_TRANSP_TRANSPARENT));
        // 9:00 seven days and one day before the day begins.
        AddAlarm(vevent, "-P6DT15H", summary);
        AddAlarm(vevent, "-PT15H", summary);
    }

    icaltimetype Utc(std::time_t stamp) const {
        return m_ical.fromTimet(stamp, 0, m_ical.utcTimezone());
    }

    std::string Text() const {
        char* text = m_ical.asIcalString(m_root);
        if (text == nullptr) {
            return {};
        }
        std::string bytes(text);
        m_ical.freeBuffer(text);
        return bytes;
    }

private:
    icaltimetype DateOf(std::chrono::sys_days day) const {
        const std::chrono::year_month_day date{day};
        icaltimetype time = m_ical.nullDate();
        time.year = static_cast<int>(date.year());
        time.month = static_cast<int>(static_cast<unsigned>(date.month()));
        time.day = static_cast<int>(static_cast<unsigned>(date.day()));
        return time;
    }

    icalproperty* XProperty(const char* name, const std::string& value) const {
        icalproperty* property = m_ical.newX(value.c_str());
        m_ical.setXName(property, name);
        return property;
    }

    // A display alarm `before` the start of the event's day.
    void AddAlarm(icalcomponent* vevent, const char* before, const std::string& text) const {
        icalcomponent* alarm = m_ical.newValarm();
        m_ical.addComponent(vevent, alarm);
        m_ical.addProperty(alarm, m_ical.newAction(ICAL_ACTION_DISPLAY));
        m_ical.addProperty(alarm, m_ical.newDescription(text.c_str()));
        icaltriggertype trigger{};
        trigger.time = m_ical.nullTime();
        trigger.duration = m_ical.durationFromString(before);
        m_ical.addProperty(alarm, m_ical.newTrigger(trigger));
    }

    LibIcalFunctions m_ical;
    icalcomponent* m_root;
};

} // namespace

std::string CalendarBytes(const DeadlineCalendar& calendar, std::time_t stamp,
                          const fs::path& forFile) {
    CalendarWriter writer(forFile);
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
        CalendarBytes(CollectDeadlineCalendar(vehicles, now, withinDays), now, path);
    WriteFileAtomically(
        path, [&bytes](const BytesSink& put) { put(bytes); }, newFileMode);
}

void WriteCalendarFile(const fs::path& path, const VehicleArray& vehicles, std::time_t now,
                       std::optional<int> withinDays, const WriteFunction& write) {
    const std::string bytes =
        CalendarBytes(CollectDeadlineCalendar(vehicles, now, withinDays), now, path);
    WriteFileAtomically(path, bytes, write);
}
