// The import from a file: only a regular file read to its end is imported;
// anything else leaves the register as it was and says what failed.
#include "exchange/exchange_import.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The second row has no line end and must still be read as a full record. Two different plates
// make two vehicles, and the date field takes "b" as it stands, though it is no date.
TEST(ExchangeImportFile, ReadsTheFile) {
    TempDir folder;
    const fs::path path = folder.File("Garagiona.csv");
    WriteFileBytes(path, "AB;;;;;BOLLO;a;;;;;\r\nCD;;;;;BOLLO;b;;;;;");
    VehicleArray vehicles;
    const ImportResult result = ImportExchangeFile(path, vehicles);
    EXPECT_TRUE(result.opened);
    EXPECT_TRUE(result.imported);
    EXPECT_TRUE(result.messages.empty());
    ASSERT_EQ(vehicles.size(), 2u);
    EXPECT_EQ(vehicles[1]->GetEntryText(Category::Bollo, 0, 0), u"b");
}

// One source that cannot be imported. The path is made inside the test, since the temporary folder
// exists only there; opened tells a source that was found from one that was not.
struct FailureCase {
    const char* name;
    std::string (*make)(const TempDir& folder); // the source's path
    bool opened;
    std::string message; // %1: the source's path
};

class ExchangeImportFileFailure : public testing::TestWithParam<FailureCase> {};

// The register starts with one vehicle, so a failed import that cleared, replaced or added to it
// would show.
TEST_P(ExchangeImportFileFailure, LeavesTheRegisterAndSaysWhy) {
    TempDir folder;
    const std::string path = GetParam().make(folder);
    VehicleArray vehicles;
    vehicles.push_back(std::make_unique<CRecDx>());
    vehicles[0]->SetText(0, u"AB");
    const ImportResult result = ImportExchangeFile(path, vehicles);
    EXPECT_EQ(result.opened, GetParam().opened);
    EXPECT_FALSE(result.imported);
    std::string message = GetParam().message;
    // The path is known only now, so it is put in here. The message for a missing file has no %1,
    // as it gives the bare file name, and is left unchanged.
    if (const std::size_t at = message.find("%1"); at != std::string::npos) {
        message.replace(at, 2, path);
    }
    // Exactly one message: a failure must not be reported twice or followed by a summary.
    EXPECT_EQ(result.messages, std::vector<std::string>{message});
    ASSERT_EQ(vehicles.size(), 1u);
    EXPECT_EQ(vehicles[0]->m_text[0], u"AB");
}

// Only the missing file counts as not opened. /dev/null would read as an empty file without error,
// so the kind of source has to be checked, not just the outcome of reading.
INSTANTIATE_TEST_SUITE_P(
    Table, ExchangeImportFileFailure,
    testing::Values(
        FailureCase{"missing",
                    [](const TempDir& folder) { return folder.File("Garagiona.csv").string(); },
                    false, "File Garagiona.csv non esistente"},
        FailureCase{"folder", [](const TempDir& folder) { return folder.Path().string(); }, true,
                    "%1 non è un file (è una cartella, un dispositivo o una pipe): "
                    "importazione non eseguita."},
        FailureCase{"fifo",
                    [](const TempDir& folder) {
                        const std::string path = folder.File("Garagiona.csv").string();
                        // Nobody writes to this pipe, so an ordinary blocking open for reading
                        // would wait for ever. The import has to recognise it without waiting, or
                        // the test hangs instead of failing.
                        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
                        return path;
                    },
                    true,
                    "%1 non è un file (è una cartella, un dispositivo o una pipe): "
                    "importazione non eseguita."},
        FailureCase{"device", [](const TempDir&) { return std::string("/dev/null"); }, true,
                    "%1 non è un file (è una cartella, un dispositivo o una pipe): "
                    "importazione non eseguita."},
        // A regular file whose first read fails with EIO.
        FailureCase{"read_error", [](const TempDir&) { return std::string("/proc/self/mem"); },
                    true,
                    "Errore durante la lettura di %1 (Input/output error): importazione non "
                    "eseguita."}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

} // namespace
