// The day's backup of a data file that cannot be read is not made; why is
// said in Italian, naming the file, and the save's warning carries that text.
// /proc/self/mem is a regular file whose first read fails with EIO.
#include "datafile/daily_backup.h"
#include "datafile/register_session.h"
#include "records/garagiona_error.h"
#include "support/local_noon.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::string kReadError =
    "Errore durante la lettura di /proc/self/mem: errore di lettura o scrittura del disco.";

TEST(DailyBackupReadFailure, TheErrorNamesTheFile) {
    try {
        KeepDailyBackup("/proc/self/mem", LocalNoon(2024, 6, 15));
        ADD_FAILURE() << "no error";
    } catch (const GaragionaError& error) {
        EXPECT_EQ(error.what(), kReadError);
    } catch (const std::exception& error) {
        ADD_FAILURE() << "another exception: " << error.what();
    }
}

TEST(DailyBackupReadFailure, TheSaveWarnsWithTheError) {
    std::vector<std::string> warnings;
    SessionEnvironment env;
    env.clock = [] { return LocalNoon(2024, 6, 15); };
    env.warn = [&warnings](const std::string& text) { warnings.push_back(text); };
    RegisterSession session("/proc/self/mem", env);
    // No file can be made beside it either: the save itself fails after the warning.
    EXPECT_THROW(session.Save(), GaragionaError);
    // The session names the file by its real path, the link /proc/self followed.
    const std::string realPath = "/proc/" + std::to_string(::getpid()) + "/mem";
    EXPECT_EQ(warnings, std::vector<std::string>{
                            "La copia di sicurezza del giorno non è stata fatta:\nErrore durante "
                            "la lettura di " +
                            realPath +
                            ": errore di lettura o scrittura del disco.\nLe modifiche vengono "
                            "salvate comunque."});
}

} // namespace
