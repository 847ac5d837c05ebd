#include "datafile/register_file.h"

#include "support/archive_bytes.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

const fs::path kExample = fs::path(GARAGIONA_TEST_DATA) / "data_file_example.txt";
const fs::path kCut = fs::path(GARAGIONA_TEST_DATA) / "data_file_cut.txt";

// What a vehicle with one blank entry per category prints: five empty fields follow the category.
// Placed after a filled Bollo line, its first line is that category's trailing blank entry.
constexpr const char* kBlankEntries = "E\tBOLLO\t\t\t\t\t\n"
                                      "E\tREVISIONE\t\t\t\t\t\n"
                                      "E\tASSICURAZIONE\t\t\t\t\t\n"
                                      "E\tMANUTENZIONE\t\t\t\t\t\n"
                                      "E\tCARBURANTE\t\t\t\t\t\n";

TEST(CliDump, PrintsTheExampleAsLoadedWithItsTrailingBlankEntries) {
    const CliRun run = RunCli({"dump", kExample.string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, std::string("V\tAB123CD\tAuto\t\t\t\n"
                                   "E\tBOLLO\t01/02/2012\tBollo\t120,50\t\t\n") +
                           kBlankEntries + "V\t\t\t\t\t\n" + kBlankEntries);
}

TEST(CliDump, EscapesControlCharactersAndWritesUtf8) {
    const TempDir dir;
    VehicleArray vehicles;
    vehicles.push_back(std::make_unique<CRecDx>());
    // Backslash, tab, line feed and carriage return must come out escaped, or a value could split
    // its field or its line.
    vehicles[0]->SetText(CRecDx::Targa, u"a\\b\tc\nd\re");
    vehicles[0]->SetText(CRecDx::Tipo, u"Citro\u00EBn");
    vehicles[0]->SetEntryText(Category::Carburante, 0, CRecSx::Importo, u"\u20AC 50,00");
    SaveDataFile(dir.File("g.txt"), vehicles);

    const CliRun run = RunCli({"dump", dir.File("g.txt").string()});
    EXPECT_EQ(run.status, 0);
    // The register was saved with one vehicle; the last V line is the blank one added after it,
    // which has no entries and so no E lines.
    EXPECT_EQ(run.out, "V\ta\\\\b\\tc\\nd\\re\tCitro\xC3\xAB"
                       "n\t\t\t\n"
                       "E\tBOLLO\t\t\t\t\t\n"
                       "E\tREVISIONE\t\t\t\t\t\n"
                       "E\tASSICURAZIONE\t\t\t\t\t\n"
                       "E\tMANUTENZIONE\t\t\t\t\t\n"
                       "E\tCARBURANTE\t\t\t\xE2\x82\xAC 50,00\t\t\n"
                       "E\tCARBURANTE\t\t\t\t\t\n"
                       "V\t\t\t\t\t\n");
}

TEST(CliDump, PrintsWindows1252TextsAndARecordLongerThanAReadPiece) {
    // A Targa in the 8-bit form of files from elsewhere; a Tipo of 70,000
    // units, longer than the pieces the file is read in, ending with a
    // backslash; the Intestatario after it in the piece read last.
    const TempDir dir;
    const std::u16string tipo = std::u16string(69999, u'x') + u"\\";
    ArchiveBytes b;
    b.Count(1).NewClass("CRecDx").U8(6).Raw("\x80 caf\xE9").Text(tipo);
    b.Text(u"").Text(u"Citro\u00EBn").Text(u"");
    for (int i = 0; i < 5; ++i) {
        b.Count(0);
    }
    WriteFileBytes(dir.File("g.txt"), b.Bytes());

    const CliRun run = RunCli({"dump", dir.File("g.txt").string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "V\t\xE2\x82\xAC caf\xC3\xA9\t" + std::string(69999, 'x') +
                           "\\\\\t\tCitro\xC3\xAB" + "n\t\n" + kBlankEntries + "V\t\t\t\t\t\n");
}

TEST(CliDump, ADamagedFileGivesTheErrorTextStatus1AndNoCopy) {
    const TempDir dir;
    // Works on a copy in an otherwise empty folder, so a saved copy of the damaged file would show
    // in the count below.
    fs::copy_file(kCut, dir.File("Garagiona.txt"));
    const CliRun run = RunCli({"dump", dir.File("Garagiona.txt").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Tentativo di accedere a un file senza nome oltre la fine.\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST(CliDump, TheErrorTextNamesTheFullPath) {
    const TempDir dir;
    // The length is given because the literal holds zero bytes, and a plain C string would end at
    // the first.
    WriteFileBytes(dir.File("g.txt"), std::string("\x01\x00\x00\x00", 4));
    const CliRun run = RunCli({"dump", dir.File("g.txt").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Formato di " + dir.File("g.txt").string() + " non valido.\n");
}

// A register of `count` vehicles, saved at `path`, and the lines dump must
// print for it, worked out by hand from the texts put in.
std::string SaveLargeRegister(const fs::path& path, int count) {
    VehicleArray vehicles;
    std::string expected;
    for (int v = 0; v < count; ++v) {
        const std::string n = std::to_string(v);
        vehicles.push_back(std::make_unique<CRecDx>());
        vehicles.back()->SetText(CRecDx::Targa, std::u16string(n.begin(), n.end()));
        vehicles.back()->SetText(CRecDx::Tipo, u"Fiat\tPanda");
        expected += "V\t" + n + "\tFiat\\tPanda\t\t\t\n";
        for (int e = 0; e < v % 4; ++e) {
            vehicles.back()->SetEntryText(Category::Carburante, e, CRecSx::Descrizione,
                                          u"pieno \u20AC");
            vehicles.back()->SetEntryText(Category::Carburante, e, CRecSx::Importo, u"40,00");
        }
        const std::string blankFuel = "E\tCARBURANTE\t\t\t\t\t\n";
        expected += std::string(kBlankEntries, std::strlen(kBlankEntries) - blankFuel.size());
        for (int e = 0; e < v % 4; ++e) {
            expected += "E\tCARBURANTE\t\tpieno \xE2\x82\xAC\t40,00\t\t\n";
        }
        expected += blankFuel;
    }
    SaveDataFile(path, vehicles);
    return expected + "V\t\t\t\t\t\n";
}

// A register of more than a megabyte: every line in the register's order;
// cut short at nine tenths, nothing at all.
TEST(CliDump, PrintsALargeRegisterInOrderAndNothingOfItCutShort) {
    const TempDir dir;
    const std::string expected = SaveLargeRegister(dir.File("g.txt"), 12000);
    ASSERT_GT(fs::file_size(dir.File("g.txt")), 1u << 20);

    const CliRun run = RunCli({"dump", dir.File("g.txt").string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out == expected) << run.out.size() << " bytes";

    // Standard output that can take no more: status 1.
    const std::string toFull =
        std::string(GARAGIONA_CLI) + " dump '" + dir.File("g.txt").string() + "' >/dev/full";
    const int full = std::system(toFull.c_str());
    EXPECT_TRUE(WIFEXITED(full) && WEXITSTATUS(full) == 1) << full;

    const std::string bytes = ReadFileBytes(dir.File("g.txt"));
    WriteFileBytes(dir.File("g.txt"), bytes.substr(0, bytes.size() / 10 * 9));
    const CliRun cut = RunCli({"dump", dir.File("g.txt").string()});
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(cut.out, "");
    EXPECT_EQ(cut.err, "Tentativo di accedere a un file senza nome oltre la fine.\n");
}

// Under a limit on its memory (ulimit -v), from one that leaves room for
// everything (60,000 KiB above what the program needs to start) down to one
// under which the program can no longer be loaded:
// the whole text with status 0, or nothing at all on standard output, status
// 1 and the reason on standard error. Never part of the text, never a crash.
TEST(CliDump, UnderAMemoryLimitTheWholeTextOrNothing) {
    if (kBuiltWithAddressSanitizer) {
        GTEST_SKIP() << "AddressSanitizer cannot run under a memory limit";
    }
    const TempDir dir;
    const std::string expected = SaveLargeRegister(dir.File("g.txt"), 12000);
    ASSERT_GT(fs::file_size(dir.File("g.txt")), 1u << 20);
    bool loadFailed = false;
    for (unsigned long kib = CliStartKiB() + 60000; kib >= 500 && !loadFailed; kib -= 500) {
        const CliRun limited = RunCli({"dump", dir.File("g.txt").string()}, {kib, 60});
        if (limited.err.find("error while loading shared libraries") != std::string::npos) {
            // The program, or the libraries it needs, no longer fit.
            EXPECT_EQ(limited.status, 127) << kib << " KiB";
            loadFailed = true;
        } else if (limited.status == 0) {
            EXPECT_TRUE(limited.out == expected) << kib << " KiB: " << limited.out.size();
            EXPECT_EQ(limited.err, "") << kib << " KiB";
        } else {
            EXPECT_EQ(limited.status, 1) << kib << " KiB: " << limited.err;
            EXPECT_EQ(limited.out.size(), 0u) << kib << " KiB";
            EXPECT_EQ(limited.err, "Memoria insufficiente.\n") << kib << " KiB";
        }
    }
    EXPECT_TRUE(loadFailed);
}

TEST(CliDump, AMissingFileIsSaidToNotExist) {
    const TempDir dir;
    const CliRun run = RunCli({"dump", dir.File("manca.txt").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "garagiona-cli: " + dir.File("manca.txt").string() + ": il file non esiste\n");
}

TEST(CliDump, HelpAndWrongArguments) {
    const CliRun help = RunCli({"dump", "--help"});
    EXPECT_EQ(help.status, 0);
    // rfind from position 0 can match at the start alone, so the help must begin with the usage
    // line.
    EXPECT_EQ(help.out.rfind("Uso: garagiona-cli dump FILEDATI\n", 0), 0u);
    EXPECT_EQ(RunCli({"dump"}).status, 2);
    EXPECT_EQ(RunCli({"rewrite", kExample.string()}).status, 2);
    EXPECT_EQ(RunCli({"rewrite", "--help"}).status, 0);
}

TEST(CliRewrite, WritesTheRegisterAsTheProgramSavesIt) {
    const TempDir dir;
    const CliRun run = RunCli({"rewrite", kExample.string(), dir.File("out.txt").string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out + run.err, "");

    VehicleArray vehicles;
    LoadDataFile(kExample, vehicles, DamagedFileCopy::Skip);
    SaveDataFile(dir.File("expected.txt"), vehicles);
    EXPECT_EQ(ReadFileBytes(dir.File("out.txt")), ReadFileBytes(dir.File("expected.txt")));
    // The loaded example gained a blank Bollo entry and blank entries for the second vehicle.
    EXPECT_EQ(ReadFileBytes(dir.File("out.txt")).size(), 260u + 22 + 5 * 22);
}

TEST(CliRewrite, ADamagedFileWritesNothing) {
    const TempDir dir;
    const CliRun run = RunCli({"rewrite", kCut.string(), dir.File("out.txt").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Tentativo di accedere a un file senza nome oltre la fine.\n");
    // The source fails while loading, so the target must not be created, not even empty.
    EXPECT_FALSE(fs::exists(dir.File("out.txt")));
}

} // namespace
