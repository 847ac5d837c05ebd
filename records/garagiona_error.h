#pragma once

#include <stdexcept>
#include <string>

// How the window shows an error: the icon of its message box.
enum class ErrorIcon { Stop, Exclamation, Information };

// The one error type of the core. Its text (UTF-8) is exactly what the user
// must read; the core never shows anything itself.
class GaragionaError : public std::runtime_error {
public:
    explicit GaragionaError(const std::string& text, ErrorIcon icon = ErrorIcon::Stop)
        : std::runtime_error(text), m_icon(icon) {}

    ErrorIcon Icon() const { return m_icon; }

private:
    ErrorIcon m_icon;
};
