#include "app/program_arguments.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Qt's own options that take a value, as -option VALUE or -option=VALUE.
constexpr std::array kQtValueOptions = {
    std::string_view("platform"),        std::string_view("platformpluginpath"),
    std::string_view("platformtheme"),   std::string_view("plugin"),
    std::string_view("qwindowgeometry"), std::string_view("qwindowicon"),
    std::string_view("qwindowtitle"),    std::string_view("session"),
    std::string_view("display"),         std::string_view("geometry"),
    std::string_view("style"),           std::string_view("stylesheet"),
    std::string_view("qmljsdebugger"),   std::string_view("dialogs"),
    std::string_view("fontengine")};
// Qt's own options that stand alone.
constexpr std::array kQtFlags = {std::string_view("reverse"), std::string_view("widgetcount")};

// The match is exact and case-sensitive, on the name without dashes or value.
template <std::size_t N>
bool IsOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
    return std::ranges::find(names, name) != names.end();
}

// `text` is the bare reason; RefusalText adds the program's name and the line end.
ProgramCommand Refuse(std::string text) {
    return {ProgramCommand::Kind::Refused, std::move(text)};
}

// Everything after the program's name, when the window is asked for: only
// Qt's options, each with its value.
ProgramCommand ReadWindowArguments(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // The length is tested first, so that arg[0] here and arg[1] below exist. An empty
        // argument and a lone "-" are refused here; "--" passes, but its empty name is in neither
        // table and is refused further down.
        if (arg.size() < 2 || arg[0] != '-') {
            return Refuse(UnexpectedArgument(arg));
        }
        // Qt takes both -option and --option.
        std::string_view name = arg.substr(arg[1] == '-' ? 2 : 1);
        // The first '=' ends the name: "--style=a=b" gives "style". Without one, `equals` is npos
        // and substr keeps the whole name.
        const std::size_t equals = name.find('=');
        const bool valueAttached = equals != std::string_view::npos;
        name = name.substr(0, equals);
        // A flag with a value, such as "-reverse=1", does not pass here and is refused by the next
        // test.
        if (IsOneOf(name, kQtFlags) && !valueAttached) {
            continue;
        }
        if (!IsOneOf(name, kQtValueOptions)) {
            return Refuse(UnexpectedArgument(arg));
        }
        // Only a detached value moves `i` on, and the next argument is taken whatever it looks
        // like: in "-style -reverse", "-reverse" is the value. "-style" as the last argument is
        // refused, while "-style=" counts as having its value.
        if (!valueAttached && ++i >= argc) {
            return Refuse("all'opzione " + std::string(arg) + " manca il valore");
        }
    }
    // A default ProgramCommand is of kind Window.
    return {};
}

} // namespace

ProgramCommand ReadProgramArguments(int argc, const char* const* argv) {
    if (argc < 2) {
        return {};
    }
    const std::string_view first = argv[1];
    if (first == "--notifica") {
        return {ProgramCommand::Kind::Notify, {}};
    }
    if (first == "--grafico" || first == "--stampa" || first == "--libretto") {
        return {ProgramCommand::Kind::File, {}};
    }
    if (first == "-h" || first == "--help" || first == "--version") {
        if (argc > 2) {
            return Refuse(UnexpectedArgument(argv[2]));
        }
        return {first == "--version" ? ProgramCommand::Kind::Version : ProgramCommand::Kind::Help,
                {}};
    }
    return ReadWindowArguments(argc, argv);
}

// A lone "-" is too short to be an option and is called an unexpected argument.
std::string UnexpectedArgument(std::string_view argument) {
    const bool option = argument.size() >= 2 && argument[0] == '-';
    return (option ? "opzione sconosciuta: " : "argomento inatteso: ") + std::string(argument);
}

std::string RefusalText(const std::string& refusal, const std::string& userFilesFolder) {
    return "garagiona: " + refusal + "\n" + ProgramUsage(userFilesFolder);
}

std::string ProgramUsage(const std::string& userFilesFolder) {
    return "Uso: garagiona [OPZIONE]\n"
           "Registro dei veicoli e delle loro spese. Senza opzioni apre la finestra.\n"
           "\n"
           "  --notifica [GIORNI]      non apre la finestra: manda una notifica delle\n"
           "                           scadenze entro GIORNI giorni (30 se non indicati)\n"
           "                           e di quelle già passate\n"
           "  --grafico TARGA FILE     non apre la finestra: scrive i grafici del veicolo\n"
           "                           TARGA in FILE (.png, .svg o .pdf)\n"
           "  --stampa TARGA FILE.pdf  non apre la finestra: scrive il riepilogo delle\n"
           "                           spese del veicolo TARGA in FILE.pdf\n"
           "  --libretto TARGA FILE.pdf non apre la finestra: scrive il libretto del\n"
           "                           veicolo TARGA (la sua storia) in FILE.pdf\n"
           "  -h, --help               mostra questo aiuto ed esce\n"
           "  --version                mostra la versione ed esce\n"
           "\n"
           "Le opzioni di Qt (-platform, -style, ...) valgono per la finestra.\n"
           "Il registro (Garagiona.txt), le impostazioni (Garagiona.ini), il file di\n"
           "scambio (Garagiona.csv) e le copie del giorno (backup/) stanno in:\n"
           "  " +
           userFilesFolder +
           "\n"
           "Stato d'uscita: 0 riuscito, 1 file non letto o non scritto, 2 argomenti errati.\n";
}

// The three pieces are joined at compile time, so GARAGIONA_VERSION must expand to a string
// literal.
std::string ProgramVersionLine() {
    return "GARAGIONA " GARAGIONA_VERSION "\n";
}
