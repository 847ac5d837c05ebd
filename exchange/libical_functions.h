#pragma once

#include <libical/ical.h>

#include <filesystem>

// The functions of libical the calendar is written with, looked up in the
// library when a calendar is written rather than linked to the program:
// libical brings ICU, some 35 MiB of address space that every run of
// garagiona-cli would map at its start (under a limit on its memory it could
// not start at all) for the one command that writes a calendar. The window
// maps ICU anyway, through Qt.
struct LibIcalFunctions {
    decltype(&icalcomponent_new_vcalendar) newVcalendar;
    decltype(&icalcomponent_new_vevent) newVevent;
    decltype(&icalcomponent_new_valarm) newValarm;
    decltype(&icalcomponent_add_property) addProperty;
    decltype(&icalcomponent_add_component) addComponent;
    decltype(&icalcomponent_free) freeComponent;
    decltype(&icalcomponent_as_ical_string_r) asIcalString;
    decltype(&icalmemory_free_buffer) freeBuffer;
    decltype(&icalproperty_new_prodid) newProdid;
    decltype(&icalproperty_new_version) newVersion;
    decltype(&icalproperty_new_calscale) newCalscale;
    decltype(&icalproperty_new_name) newName;
    decltype(&icalproperty_new_x) newX;
    decltype(&icalproperty_set_x_name) setXName;
    decltype(&icalproperty_new_description) newDescription;
    decltype(&icalproperty_new_uid) newUid;
    decltype(&icalproperty_new_dtstamp) newDtstamp;
    decltype(&icalproperty_new_dtstart) newDtstart;
    decltype(&icalproperty_new_dtend) newDtend;
    decltype(&icalproperty_new_summary) newSummary;
    decltype(&icalproperty_new_categories) newCategories;
    decltype(&icalproperty_new_transp) newTransp;
    decltype(&icalproperty_new_action) newAction;
    decltype(&icalproperty_new_trigger) newTrigger;
    decltype(&icaltime_null_date) nullDate;
    decltype(&icaltime_null_time) nullTime;
    decltype(&icaltime_from_timet_with_zone) fromTimet;
    decltype(&icaltimezone_get_utc_timezone) utcTimezone;
    decltype(&icaldurationtype_from_string) durationFromString;
};

// Loads libical (GARAGIONA_LIBICAL_SONAME, the library the build found),
// which then stays loaded until the process ends, and looks its functions
// up. Throws GaragionaError naming `forFile`, the calendar to write, when the
// library or one of its functions is not there.
LibIcalFunctions LoadLibIcal(const std::filesystem::path& forFile);
