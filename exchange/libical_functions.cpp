#include "exchange/libical_functions.h"

#include "datafile/full_file_name.h"
#include "records/garagiona_error.h"

#include <dlfcn.h>

#include <string>

namespace {

[[noreturn]] void ThrowNotThere(const std::filesystem::path& forFile, const char* what) {
    const char* cause = ::dlerror();
    throw GaragionaError("Impossibile scrivere il file " + FullFileName(forFile) + ": " + what +
                         (cause != nullptr ? std::string(" (") + cause + ")" : std::string()) +
                         ".");
}

// The function `name` of `library`, as the type of `function`.
template <typename Function>
void Find(void* library, const char* name, Function& function,
          const std::filesystem::path& forFile) {
    void* found = ::dlsym(library, name);
    if (found == nullptr) {
        ThrowNotThere(forFile, "la libreria libical non ha tutte le sue funzioni");
    }
    // A function's address comes back as an object pointer, which POSIX
    // makes convertible.
    function = reinterpret_cast<Function>(found);
}

} // namespace

LibIcalFunctions LoadLibIcal(const std::filesystem::path& forFile) {
    // Loaded once and kept: RTLD_NODELETE leaves it, and ICU with it, in place
    // when the handle goes, so the next calendar finds it loaded.
    void* library = ::dlopen(GARAGIONA_LIBICAL_SONAME, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (library == nullptr) {
        ThrowNotThere(forFile, "manca la libreria libical (" GARAGIONA_LIBICAL_SONAME ")");
    }
    LibIcalFunctions ical{};
    Find(library, "icalcomponent_new_vcalendar", ical.newVcalendar, forFile);
    Find(library, "icalcomponent_new_vevent", ical.newVevent, forFile);
    Find(library, "icalcomponent_new_valarm", ical.newValarm, forFile);
    Find(library, "icalcomponent_add_property", ical.addProperty, forFile);
    Find(library, "icalcomponent_add_component", ical.addComponent, forFile);
    Find(library, "icalcomponent_free", ical.freeComponent, forFile);
    Find(library, "icalcomponent_as_ical_string_r", ical.asIcalString, forFile);
    Find(library, "icalmemory_free_buffer", ical.freeBuffer, forFile);
    Find(library, "icalproperty_new_prodid", ical.newProdid, forFile);
    Find(library, "icalproperty_new_version", ical.newVersion, forFile);
    Find(library, "icalproperty_new_calscale", ical.newCalscale, forFile);
    Find(library, "icalproperty_new_name", ical.newName, forFile);
    Find(library, "icalproperty_new_x", ical.newX, forFile);
    Find(library, "icalproperty_set_x_name", ical.setXName, forFile);
    Find(library, "icalproperty_new_description", ical.newDescription, forFile);
    Find(library, "icalproperty_new_uid", ical.newUid, forFile);
    Find(library, "icalproperty_new_dtstamp", ical.newDtstamp, forFile);
    Find(library, "icalproperty_new_dtstart", ical.newDtstart, forFile);
    Find(library, "icalproperty_new_dtend", ical.newDtend, forFile);
    Find(library, "icalproperty_new_summary", ical.newSummary, forFile);
    Find(library, "icalproperty_new_categories", ical.newCategories, forFile);
    Find(library, "icalproperty_new_transp", ical.newTransp, forFile);
    Find(library, "icalproperty_new_action", ical.newAction, forFile);
    Find(library, "icalproperty_new_trigger", ical.newTrigger, forFile);
    Find(library, "icaltime_null_date", ical.nullDate, forFile);
    Find(library, "icaltime_null_time", ical.nullTime, forFile);
    Find(library, "icaltime_from_timet_with_zone", ical.fromTimet, forFile);
    Find(library, "icaltimezone_get_utc_timezone", ical.utcTimezone, forFile);
    Find(library, "icaldurationtype_from_string", ical.durationFromString, forFile);
    // The handle itself is not kept: the library stays (RTLD_NODELETE).
    ::dlclose(library);
    return ical;
}
