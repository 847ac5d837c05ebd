#pragma once

#include <string>
#include <string_view>

// What the command line of garagiona asks for. Read before any Qt object
// exists, so that -h, --version and a wrong argument need no display.
struct ProgramCommand {
    enum class Kind {
        Window,  // no argument but Qt's own options: the window
        Notify,  // --notifica [GIORNI]
        File,    // --grafico TARGA FILE, --stampa or --libretto TARGA FILE.pdf
        Help,    // -h or --help
        Version, // --version
        Refused, // anything else: `refusal` says what
    };
    Kind kind = Kind::Window;
    std::string refusal; // one Italian line, without the program's name
};

// Reads argv. --notifica, --grafico, --stampa and --libretto come first and check their
// own arguments. Otherwise every argument must be one of Qt's own options
// (-platform NAME, -style NAME, -reverse, ... also with two dashes or as
// -option=VALUE), which the window passes on to Qt.
ProgramCommand ReadProgramArguments(int argc, const char* const* argv);

// The usage printed by -h, and after a refusal on standard error; it ends
// with a newline. `userFilesFolder` is where this run keeps the register.
std::string ProgramUsage(const std::string& userFilesFolder);

// "opzione sconosciuta: -x" for an argument that looks like an option,
// "argomento inatteso: x" for any other.
std::string UnexpectedArgument(std::string_view argument);

// What a refusal prints on standard error: "garagiona: <refusal>", then the
// usage.
std::string RefusalText(const std::string& refusal, const std::string& userFilesFolder);

// "GARAGIONA <version>\n".
std::string ProgramVersionLine();
