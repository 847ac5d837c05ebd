#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/standard_output.h"
#include "cli/utf8_output.h"
#include "datafile/register_file.h"
#include "records/code_page.h"
#include "records/garagiona_error.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char* kUsage = "Uso: garagiona-cli dump FILEDATI\n";

constexpr const char* kHelp =
    "Uso: garagiona-cli dump FILEDATI\n"
    "Stampa il registro di FILEDATI come il programma lo tiene dopo averlo letto\n"
    "(comprese le spese vuote in fondo e il veicolo vuoto finale), una riga per\n"
    "record:\n"
    "  V TAB Targa TAB Tipo TAB Immatricolazione TAB Intestatario TAB kW\n"
    "  E TAB CATEGORIA TAB Data TAB Descrizione TAB Importo TAB Km TAB Euro/Litro\n"
    "ogni veicolo seguito dalle sue spese, con le categorie nell'ordine BOLLO,\n"
    "REVISIONE, ASSICURAZIONE, MANUTENZIONE, CARBURANTE. L'uscita è in UTF-8; dentro\n"
    "un testo la barra rovesciata, TAB, LF e CR sono scritti come \\\\, \\t, \\n e \\r.\n"
    "Stato d'uscita: 0 riuscito, 1 se il file manca o è danneggiato (il testo\n"
    "dell'errore va su stderr e niente su stdout), 2 con argomenti errati.\n";

// The texts of a record after its first fields, each after a TAB, as UTF-8
// made straight from the bytes the file holds; a text in Windows-1252 (only
// in files from elsewhere) is decoded first.
void WriteTexts(Utf8Output& out, const ArchiveTexts& texts, std::u16string& decoded) {
    for (const ArchiveText& text : texts) {
        out.Ascii("\t");
        if (text.wide) {
            out.EscapedUtf16Le(text.bytes);
        } else {
            DecodeCp1252(text.bytes, decoded);
            out.Escaped(decoded);
        }
    }
    out.Ascii("\n");
}

} // namespace

int RunDump(const CommandArgs& args) {
    if (WantsHelp(args)) {
        return PrintHelp(kHelp);
    }
    if (args.size() != 1) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (!DataFileReadableForCli(args[0])) {
        return 1;
    }
    Utf8Output out(stdout);
    std::u16string decoded;
    try {
        // Nothing is printed before the file has been read through and found
        // sound, so that a damaged file prints its error and nothing else.
        // The register is never held: each record is printed as it is read.
        VisitCheckedDataFileTexts(args[0], {[&](const ArchiveTexts& vehicle) {
                                                out.Ascii("V");
                                                WriteTexts(out, vehicle, decoded);
                                            },
                                            [&](Category category, const ArchiveTexts& entry) {
                                                out.Ascii("E\t");
                                                out.Ascii(CategoryKeyword(category));
                                                WriteTexts(out, entry, decoded);
                                            }});
    } catch (const GaragionaError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    out.Finish();
    return OutputStatus(out.Error());
}
