#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/utf8_output.h"
#include "records/garagiona_error.h"
#include "records/register_file.h"

#include <cstdio>

namespace {

constexpr const char* kHelp =
    "Usage: garagiona-cli dump DATAFILE\n"
    "Prints the register of DATAFILE as the program holds it after loading it\n"
    "(trailing blank entries and trailing blank vehicle included), one line per record:\n"
    "  V TAB Targa TAB Tipo TAB Immatricolazione TAB Intestatario TAB kW\n"
    "  E TAB CATEGORY TAB Data TAB Descrizione TAB Importo TAB Km TAB Euro/Litro\n"
    "each vehicle followed by its entries, categories in the order BOLLO, REVISIONE,\n"
    "ASSICURAZIONE, MANUTENZIONE, CARBURANTE. Output is UTF-8; inside a text\n"
    "backslash, TAB, LF and CR are written as \\\\, \\t, \\n and \\r.\n"
    "Exit status 0 on success, 1 when the file is missing or damaged (the error\n"
    "text goes to stderr and nothing to stdout), 2 on wrong arguments.\n";

template <std::size_t N>
void WriteTexts(Utf8Output& out, const std::array<std::u16string, N>& texts) {
    for (const std::u16string& text : texts) {
        out.Ascii("\t");
        out.Escaped(text);
    }
    out.Ascii("\n");
}

} // namespace

int RunDump(const CommandArgs& args) {
    if (WantsHelp(args)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (args.size() != 1) {
        std::fputs("Usage: garagiona-cli dump DATAFILE\n", stderr);
        return 2;
    }
    if (!DataFileReadableForCli(args[0])) {
        return 1;
    }
    try {
        // The file is read through once to the end before anything is
        // printed, so that a damaged file prints its error and nothing else;
        // the second reading prints as it reads. Neither holds the register.
        VisitDataFile(args[0], {[](const CRecDx&) {}, [](Category, const CRecSx&) {}});
        Utf8Output out(stdout);
        VisitDataFile(args[0], {[&](const CRecDx& vehicle) {
                                    out.Ascii("V");
                                    WriteTexts(out, vehicle.m_text);
                                },
                                [&](Category category, const CRecSx& entry) {
                                    out.Ascii("E\t");
                                    out.Ascii(CategoryKeyword(category));
                                    WriteTexts(out, entry.m_text);
                                }});
        return out.Finish() ? 0 : 1;
    } catch (const GaragionaError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
