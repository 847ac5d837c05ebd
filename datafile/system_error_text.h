#pragma once

#include <string>

// What a failed file operation's errno means, in words for the user:
// "il file non esiste", "accesso negato", ... The C library's own text for
// anything not named here.
std::string SystemErrorText(int error);
