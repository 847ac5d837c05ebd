#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/utf8_output.h"
#include "datafile/data_file_printer.h"
#include "records/code_page.h"
#include "records/garagiona_error.h"

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <new>
#include <string>
#include <thread>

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

// The lines of the records, made into a text of their own on each thread.
class DumpLines final : public RecordTextMaker {
public:
    void Begin(std::string& text) override { m_out.Into(text); }
    void Vehicle(const ArchiveTexts& vehicle) override {
        m_out.Ascii("V");
        WriteTexts(m_out, vehicle, m_decoded);
    }
    void Entry(Category category, const ArchiveTexts& entry) override {
        m_out.Ascii("E\t");
        m_out.Ascii(CategoryKeyword(category));
        WriteTexts(m_out, entry, m_decoded);
    }
    void End() override { m_out.Finish(); }

private:
    // Where the lines go until the first Begin, which never comes after one.
    std::string m_unused;
    Utf8Output m_out{m_unused};
    std::u16string m_decoded;
};

// Threads beside the one that checks the file: a few, since the lines of a
// record take only some times as long to make as the record to check.
unsigned DumpThreads() {
    return std::clamp(std::thread::hardware_concurrency(), 1u, 5u) - 1;
}

// Room for the lines of a piece of the file, with room to spare.
constexpr int kLargestLinesBlock = 32 << 20;

// Stops the printing when standard output can take no more.
struct OutputFailed {};

} // namespace

int RunDump(const CommandArgs& args) {
    if (WantsHelp(args)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (args.size() != 1) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (!DataFileReadableForCli(args[0])) {
        return 1;
    }
    try {
        // The lines of a piece of the file are made in room of a quarter of
        // a MiB or so. The C library would map each such block of its own
        // and unmap it when freed, stopping every thread of the process to
        // forget the mapping; from the threads' heaps they are made and
        // freed with no system call.
        mallopt(M_MMAP_THRESHOLD, kLargestLinesBlock);
        // Nothing is printed before the file has been read through and found
        // sound, so that a damaged file prints its error and nothing else;
        // the lines are made meanwhile, a piece of the file on each thread.
        // The register is never held.
        PrintDataFileTexts(args[0], DumpThreads(),
                           {[] { return std::make_unique<DumpLines>(); },
                            [](std::string_view text) {
                                if (std::fwrite(text.data(), 1, text.size(), stdout) !=
                                    text.size()) {
                                    throw OutputFailed{};
                                }
                            }});
        return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
    } catch (const OutputFailed&) {
        return 1;
    } catch (const std::bad_alloc&) {
        // No memory even for one piece of the file's text at a time.
        std::fputs("Memoria insufficiente.\n", stderr);
        return 1;
    } catch (const GaragionaError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
