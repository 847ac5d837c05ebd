#include "platform/font_config_preload.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

FontConfigPreload::FontConfigPreload() {
    try {
        // FcInit is safe on any thread: the configuration it loads becomes
        // the process's current one, which Qt's own FcInit then finds.
        m_thread = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread: Qt reads the configuration at the first text, as usual.
    }
}

FontConfigPreload::~FontConfigPreload() {
    Wait();
}

void FontConfigPreload::Wait() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
}
