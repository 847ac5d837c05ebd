#include "app/register_start.h"

#include <clocale>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

// Takes the session's lock and starts its read unless a running program
// holds the lock; a lock file that cannot be used stops nothing.
std::unique_ptr<RegisterSession> Begin(std::unique_ptr<RegisterSession> session) {
    if (session->TakeLock().GetState() != InstanceLock::State::HeldElsewhere) {
        session->StartReading();
    }
    return session;
}

} // namespace

DataFolderPlaces PlacesOfThisRun() {
    DataFolderPlaces places;
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error || exe.empty()) {
        return {};
    }
    places.programFolder = exe.parent_path();
    if (const char* xdg = std::getenv("XDG_DATA_HOME")) {
        places.xdgDataHome = xdg;
    }
    // As the toolkit has it: $HOME, or the root folder when it is empty.
    const char* home = std::getenv("HOME");
    places.home = home != nullptr && *home != '\0' ? fs::path(home).lexically_normal() : "/";
    return places;
}

RegisterStart::RegisterStart(const DataFolderPlaces& places, SessionEnvironment env)
    : m_env(std::move(env)) {
    if (places.programFolder.empty()) {
        return;
    }
    // The toolkit sets the locale from the environment when it starts; a
    // read started before that would name a rare system error in the C
    // locale's words.
    std::setlocale(LC_ALL, "");
    try {
        const fs::path folder = DataFolder(places);
        std::error_code error;
        if (!fs::is_directory(folder, error)) {
            return; // the start makes it, and tells the user when it cannot
        }
        m_session = Begin(std::make_unique<RegisterSession>(DataFileIn(folder), m_env));
    } catch (const std::exception&) {
        // Nothing begun: the start does it all after the toolkit, as usual.
    }
}

std::unique_ptr<RegisterSession> RegisterStart::SessionFor(const fs::path& folder) {
    std::unique_ptr<RegisterSession> begun = std::move(m_session);
    const fs::path dataFile = DataFileIn(folder);
    if (begun != nullptr && begun->DataFile().lexically_normal() == dataFile.lexically_normal()) {
        return begun;
    }
    begun.reset(); // its lock and its read go before the folder's own session takes them
    return Begin(std::make_unique<RegisterSession>(dataFile, m_env));
}
