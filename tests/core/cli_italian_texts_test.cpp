// What garagiona-cli says first, command by command: its help, its usage, its
// errors and the lines of `backups`, all in Italian.
#include "datafile/register_file.h"

#include "support/cli_runner.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Entries with a date and an amount, `count` of them in one category.
void AddEntries(CRecDx& vehicle, Category category, int count) {
    // Indexes start at 0 on each call, so a category of a vehicle is filled with a single call: a
    // second one would write over the same places instead of adding to them.
    for (int i = 0; i < count; ++i) {
        vehicle.SetEntryText(category, i, CRecSx::Data, u"01/02/2024");
        vehicle.SetEntryText(category, i, CRecSx::Importo, u"10,00");
    }
}

// Three vehicles with 20 + 15 + 6 = 41 entries, then the blank entries and the
// blank vehicle the window keeps, which are not counted.
VehicleArray ThreeVehicles() {
    VehicleArray vehicles;
    auto car = std::make_unique<CRecDx>();
    // The texts go in by position, the plate first.
    car->m_text = {u"AB123CD", u"Fiat Panda", u"", u"", u""};
    AddEntries(*car, Category::Carburante, 20);
    auto van = std::make_unique<CRecDx>();
    van->m_text = {u"CD456EF", u"Furgone", u"", u"", u""};
    // Five entries in each of three categories make the van's 15, so the total is right only if
    // the count runs over the categories and not just one of them.
    AddEntries(*van, Category::Bollo, 5);
    AddEntries(*van, Category::Assicurazione, 5);
    AddEntries(*van, Category::Carburante, 5);
    auto moto = std::make_unique<CRecDx>();
    moto->m_text = {u"EF789GH", u"Moto", u"", u"", u""};
    AddEntries(*moto, Category::Revisione, 2);
    AddEntries(*moto, Category::Manutenzione, 3);
    // AddEntries filled places 0 to 2, so this is the fourth entry of the category. It has neither
    // date nor amount, only a description and kilometres, and still counts: 2 + 3 + 1 gives the
    // moto's 6.
    moto->SetEntryText(Category::Manutenzione, 3, CRecSx::Descrizione, u"Tagliando");
    moto->SetEntryText(Category::Manutenzione, 3, CRecSx::Km, u"40.000");
    // The plain pointers are taken while the three owners still hold their vehicles; after the
    // moves below, get() would give null.
    for (auto* vehicle : {car.get(), van.get(), moto.get()}) {
        for (Category category : kAllCategories) {
            vehicle->EnsureBlankEntry(category);
        }
    }
    vehicles.push_back(std::move(car));
    vehicles.push_back(std::move(van));
    vehicles.push_back(std::move(moto));
    // Called after the three vehicles are in, so that the blank one closes the list; the `backups`
    // line still has to say 3 vehicles.
    AppendTrailingBlankVehicle(vehicles);
    return vehicles;
}

enum class Stream { Out, Err };

// One row of the table: the arguments of a run and what it must answer. The name also becomes part
// of the test's name, so it has to be unique in the table and made of letters, digits or
// underscores, as GoogleTest asks.
struct FirstLine {
    const char* name;
    // "@dir" stands for the test's folder, "@data" for the fixture files.
    std::vector<std::string> args;
    // In the table 0 goes with help and with `backups`, even when it finds none; 2 with arguments
    // that are wrong or not enough; 1 with a file or plate that cannot be used.
    int status;
    Stream stream; // where the line goes; the other stream stays empty
    // Written without its line end, which the test adds; the two marks are replaced here as they
    // are in the arguments.
    std::string line;
};

// GoogleTest finds this overload through the namespace of FirstLine, so it must stay in the same
// one. Without it a failed row would be shown as raw bytes.
void PrintTo(const FirstLine& c, std::ostream* out) {
    *out << c.name;
}

// Works on its own copy of the text and replaces every occurrence of both marks. With the folder
// /tmp/x, "@dir/backup/backup" becomes "/tmp/x/backup/backup". Neither mark is the beginning of
// the other, so "@dir" never eats into "@data".
std::string Placed(std::string text, const std::string& dir) {
    // The first pair spells out its type because the loop deduces the list's element type from it;
    // the second, in bare braces, is then converted to that type.
    for (const auto& [mark, path] :
         {std::pair<std::string, std::string>{"@dir", dir}, {"@data", GARAGIONA_TEST_DATA}}) {
        // The search goes on after the path just put in, not at its start: a path that held the
        // mark itself would otherwise be replaced again without end.
        for (std::size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + path.size())) {
            text.replace(at, mark.size(), path);
        }
    }
    return text;
}

// Each row gets a fixture object of its own, and with it a new folder, so no command sees what
// another row left behind.
class CliItalianTexts : public testing::TestWithParam<FirstLine> {
protected:
    void SetUp() override {
        // The folder comes first because the next line saves a file into it. `backups` looks in
        // the "backup" folder under the one it is given: "@dir" finds this copy, while
        // "@dir/backup" leads to backup/backup, which does not exist, and gives the NoBackups row.
        fs::create_directory(m_dir.File("backup"));
        // The date in this name is what the Backups row expects at the start of its line, so the
        // two change together.
        SaveDataFile(m_dir.File("backup") / "Garagiona-2024-06-14.txt", ThreeVehicles());
        // The register for the rows that need one already there, such as an unknown plate or an
        // import without --force.
        SaveDataFile(m_dir.File("Garagiona.txt"), ThreeVehicles());
    }

    TempDir m_dir;
};

// Replaces the marks in the arguments, runs the command, then compares the exit status, the first
// line of the expected stream and the whole of the other stream.
TEST_P(CliItalianTexts, FirstLine) {
    const std::string dir = m_dir.Path().string();
    std::vector<std::string> args;
    for (const std::string& arg : GetParam().args) {
        args.push_back(Placed(arg, dir));
    }
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    const bool toOut = GetParam().stream == Stream::Out;
    const std::string& said = toOut ? run.out : run.err;
    // Only the first line counts, its line end included: "a\nb\n" is cut to "a\n". With no line
    // end at all, npos + 1 wraps to 0, the cut is empty and the comparison fails, so a message
    // must end its line.
    EXPECT_EQ(said.substr(0, said.find('\n') + 1), Placed(GetParam().line, dir) + "\n");
    // The other stream is compared whole: a message on both streams, or on the wrong one, fails
    // the row.
    EXPECT_EQ(toOut ? run.err : run.out, "");
}

// Shared by two rows that differ in stream and status: asked for with --help it goes to standard
// output with 0, given for want of a command it goes to standard error with 2.
const std::string kUsage = "Uso: garagiona-cli COMANDO ARGOMENTI...";

INSTANTIATE_TEST_SUITE_P(
    Table, CliItalianTexts,
    testing::Values(
        FirstLine{"Help", {"--help"}, 0, Stream::Out, kUsage},
        // As garagiona --version says it.
        FirstLine{"Version", {"--version"}, 0, Stream::Out, "GARAGIONA 1.0"},
        FirstLine{"VersionWithMore",
                  {"--version", "x"},
                  2,
                  Stream::Err,
                  "garagiona-cli: argomento inatteso: x"},
        FirstLine{"NoCommand", {}, 2, Stream::Err, kUsage},
        FirstLine{"UnknownCommand",
                  {"riepilogo"},
                  2,
                  Stream::Err,
                  "garagiona-cli: comando sconosciuto 'riepilogo'"},
        FirstLine{
            "DumpHelp", {"dump", "--help"}, 0, Stream::Out, "Uso: garagiona-cli dump FILEDATI"},
        FirstLine{"RewriteHelp",
                  {"rewrite", "-h"},
                  0,
                  Stream::Out,
                  "Uso: garagiona-cli rewrite FILEDATI FILEUSCITA"},
        FirstLine{"SummaryHelp",
                  {"summary", "--help"},
                  0,
                  Stream::Out,
                  "Uso: garagiona-cli summary FILEDATI TARGA"},
        FirstLine{"FuelHelp",
                  {"fuel", "--help"},
                  0,
                  Stream::Out,
                  "Uso: garagiona-cli fuel FILEDATI TARGA"},
        FirstLine{"FuelWithoutPlate",
                  {"fuel", "@dir/Garagiona.txt"},
                  2,
                  Stream::Err,
                  "Uso: garagiona-cli fuel FILEDATI TARGA"},
        FirstLine{"DeadlinesHelp",
                  {"deadlines", "--help"},
                  0,
                  Stream::Out,
                  "Uso: garagiona-cli deadlines FILEDATI [--within GIORNI [--km KM]]"},
        FirstLine{"ExportHelp",
                  {"export", "--help"},
                  0,
                  Stream::Out,
                  "Uso: garagiona-cli export FILEDATI FILECSV"},
        FirstLine{"ImportHelp",
                  {"import", "--help"},
                  0,
                  Stream::Out,
                  "Uso: garagiona-cli import [--force] FILECSV FILEDATI"},
        FirstLine{"ImportFromHelp",
                  {"import-from", "--help"},
                  0,
                  Stream::Out,
                  "Uso: garagiona-cli import-from fuelio|lubelogger|drivvo|carreport FILE FILEDATI "
                  "[--targa TARGA] [--dry-run]"},
        FirstLine{"BackupsHelp",
                  {"backups", "--help"},
                  0,
                  Stream::Out,
                  "Uso: garagiona-cli backups CARTELLADATI"},
        FirstLine{"DumpWithoutFile", {"dump"}, 2, Stream::Err, "Uso: garagiona-cli dump FILEDATI"},
        FirstLine{"RewriteOneFile",
                  {"rewrite", "@dir/Garagiona.txt"},
                  2,
                  Stream::Err,
                  "Uso: garagiona-cli rewrite FILEDATI FILEUSCITA"},
        FirstLine{"SummaryWithoutPlate",
                  {"summary", "@dir/Garagiona.txt"},
                  2,
                  Stream::Err,
                  "Uso: garagiona-cli summary FILEDATI TARGA"},
        FirstLine{"ExportOneFile",
                  {"export", "@dir/Garagiona.txt"},
                  2,
                  Stream::Err,
                  "Uso: garagiona-cli export FILEDATI FILECSV"},
        FirstLine{"ImportOneFile",
                  {"import", "@dir/Garagiona.txt"},
                  2,
                  Stream::Err,
                  "Uso: garagiona-cli import [--force] FILECSV FILEDATI"},
        FirstLine{"ImportFromUnknownProgram",
                  {"import-from", "mycar", "a.csv", "@dir/Garagiona.txt"},
                  2,
                  Stream::Err,
                  "Uso: garagiona-cli import-from fuelio|lubelogger|drivvo|carreport FILE FILEDATI "
                  "[--targa TARGA] [--dry-run]"},
        FirstLine{"BackupsTwoFolders",
                  {"backups", "@dir", "@dir"},
                  2,
                  Stream::Err,
                  "Uso: garagiona-cli backups CARTELLADATI"},
        FirstLine{"DeadlinesWithoutFile",
                  {"deadlines", "--within", "30"},
                  2,
                  Stream::Err,
                  "garagiona-cli deadlines: manca FILEDATI"},
        FirstLine{"Backups",
                  {"backups", "@dir"},
                  0,
                  Stream::Out,
                  "2024-06-14\t3 veicoli\t41 spese\t@dir/backup/Garagiona-2024-06-14.txt"},
        FirstLine{"NoBackups",
                  {"backups", "@dir/backup"},
                  0,
                  Stream::Err,
                  "garagiona-cli: nessuna copia di sicurezza in @dir/backup/backup"},
        FirstLine{"MissingDataFile",
                  {"dump", "@dir/manca.txt"},
                  1,
                  Stream::Err,
                  "garagiona-cli: @dir/manca.txt: il file non esiste"},
        FirstLine{"DataFileAFolder",
                  {"summary", "@dir/backup", "AB123CD"},
                  1,
                  Stream::Err,
                  "garagiona-cli: @dir/backup: impossibile leggere il file"},
        FirstLine{"NoSuchPlate",
                  {"summary", "@dir/Garagiona.txt", "ZZ999ZZ"},
                  1,
                  Stream::Err,
                  "garagiona-cli: @dir/Garagiona.txt: nessun veicolo con targa 'ZZ999ZZ' nel "
                  "registro"},
        FirstLine{"ImportOverARegister",
                  {"import", "@dir/manca.csv", "@dir/Garagiona.txt"},
                  1,
                  Stream::Err,
                  "garagiona-cli: @dir/Garagiona.txt esiste già: usa --force per sostituirlo"},
        FirstLine{"ImportMissingExchangeFile",
                  {"import", "@dir/manca.csv", "@dir/nuovo.txt"},
                  1,
                  Stream::Err,
                  "garagiona-cli: impossibile aprire @dir/manca.csv"},
        FirstLine{"LubeLoggerWithoutPlate",
                  {"import-from", "lubelogger", "@data/lubelogger_fuel.csv", "@dir/nuovo.txt"},
                  2,
                  Stream::Err,
                  "garagiona-cli: @data/lubelogger_fuel.csv non dice di quale veicolo sia: "
                  "indicane la targa con --targa"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
