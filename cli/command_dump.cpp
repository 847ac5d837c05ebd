#include "cli/cli_support.h"
#include "cli/commands.h"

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

constexpr std::size_t kFlushAt = 1 << 16;

template <std::size_t N>
void AppendTexts(std::string& out, const std::array<std::u16string, N>& texts) {
    for (const std::u16string& text : texts) {
        out += '\t';
        out += EscapeForCli(text);
    }
    out += '\n';
}

void Flush(std::string& out) {
    std::fwrite(out.data(), 1, out.size(), stdout);
    out.clear();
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
    VehicleArray vehicles;
    if (!LoadRegisterForCli(args[0], vehicles)) {
        return 1;
    }
    std::string out;
    out.reserve(2 * kFlushAt);
    for (const auto& vehicle : vehicles) {
        out += 'V';
        AppendTexts(out, vehicle->m_text);
        for (Category category : kAllCategories) {
            for (const auto& entry : vehicle->Entries(category)) {
                out += "E\t";
                out += CategoryKeyword(category);
                AppendTexts(out, entry->m_text);
                if (out.size() >= kFlushAt) {
                    Flush(out);
                }
            }
        }
    }
    Flush(out);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
