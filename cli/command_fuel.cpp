#include "cli/cli_support.h"
#include "cli/commands.h"
#include "records/code_page.h"
#include "reports/fuel_consumption.h"
#include "reports/fuel_figures.h"
#include "reports/report_text.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage = "Uso: garagiona-cli fuel FILEDATI TARGA\n";

constexpr const char* kHelp =
    "Uso: garagiona-cli fuel FILEDATI TARGA\n"
    "Stampa le spese di Carburante del primo veicolo di FILEDATI con targa TARGA come\n"
    "le mostra l'elenco, una riga per spesa (senza la riga vuota finale), con i campi\n"
    "separati da tabulazioni: Data, Descrizione, Importo, Km, Euro/Litro, Km/Euro e\n"
    "Km/Litro, vuoti dove l'elenco non mostra nulla (un tabulatore o un a capo in un\n"
    "testo diventa uno spazio). Seguono le righe CONSUMO MEDIO del riepilogo: i km\n"
    "dei tratti da un pieno al successivo dello stesso carburante, sui loro litri\n"
    "(i rifornimenti parziali contano nel tratto in cui cadono), una riga per\n"
    "carburante quando le spese ne nominano due. L'uscita è in UTF-8 con fine riga LF.\n"
    "Stato d'uscita: 0 riuscito, 1 se il file manca o è danneggiato o nessun veicolo\n"
    "ha quella targa (il testo dell'errore va su stderr), 2 con argomenti errati.\n";

// A field on one line: its tabs and line ends become blanks, so that the
// columns stay where they are.
void AppendField(std::u16string& line, std::u16string_view text) {
    for (const char16_t c : text) {
        line.push_back(c == u'\t' || c == u'\r' || c == u'\n' ? u' ' : c);
    }
}

std::u16string FuelText(const EntryArray& entries) {
    const std::vector<std::optional<FuelFigures>> figures = FuelFiguresByEntry(entries);
    std::size_t rows = entries.size();
    if (rows > 0 && entries.back().IsBlank() && entries.back().m_text[CRecSx::Km].empty() &&
        entries.back().m_text[CRecSx::EuroLitro].empty()) {
        --rows; // the blank last row, where a new entry is typed
    }
    std::u16string text;
    for (std::size_t i = 0; i < rows; ++i) {
        for (std::size_t f = 0; f < CRecSx::kFieldCount; ++f) {
            if (f > 0) {
                text.push_back(u'\t');
            }
            AppendField(text, entries[i].m_text[f]);
        }
        const std::array<std::u16string, 2> shown =
            figures[i] ? FuelFigureTexts(*figures[i]) : std::array<std::u16string, 2>{};
        text.append(u"\t").append(shown[0]).append(u"\t").append(shown[1]);
        text.append(kReportLineEnd);
    }
    for (const std::u16string& line : ConsumptionLines(entries)) {
        text.append(line).append(kReportLineEnd);
    }
    return text;
}

} // namespace

int RunFuel(const CommandArgs& args) {
    if (WantsHelp(args)) {
        return PrintHelp(kHelp);
    }
    if (args.size() != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    VehicleArray vehicles;
    if (!LoadRegisterForCli(args[0], vehicles)) {
        return 1;
    }
    const CRecDx* vehicle = VehicleForCli(vehicles, args[0], args[1]);
    if (vehicle == nullptr) {
        return 1;
    }
    return PrintWithLfLineEnds(FuelText(vehicle->Entries(Category::Carburante)));
}
