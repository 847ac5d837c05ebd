#pragma once

#include <thread>

// The system's font configuration, read on a thread of its own while the
// toolkit starts. The first text a window measures makes Qt read it (parsing
// every file of /etc/fonts and loading the font caches); read here beside
// the toolkit's own start, which mostly waits for the display server, the
// window's first text finds it ready. Qt reads the same configuration:
// nothing the user sees changes.
class FontConfigPreload {
public:
    // Starts the read. When no thread can be started, Qt reads the
    // configuration itself, as it would have without this.
    FontConfigPreload();
    FontConfigPreload(const FontConfigPreload&) = delete;
    FontConfigPreload& operator=(const FontConfigPreload&) = delete;
    ~FontConfigPreload();

    // Waits for the read to end. Called before the first text is measured,
    // so that Qt does not read the configuration a second time alongside.
    void Wait();

private:
    std::thread m_thread;
};
