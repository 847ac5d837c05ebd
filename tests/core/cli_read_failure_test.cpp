// The command line writes nothing after a read that failed: a device error
// while the input is read ends the command with status 1 and the output file
// as it was. /proc/self/mem is a regular file whose first read fails with EIO.
#include "support/cli_runner.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CliReadFailure, RewriteLeavesTheOutputAsItWas) {
    const TempDir dir;
    const std::string out = dir.File("Garagiona.txt").string();
    const std::string bytes = "il registro di prima";
    WriteFileBytes(out, bytes);

    const CliRun run = RunCli({"rewrite", "/proc/self/mem", out});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Errore durante la lettura di /proc/self/mem: errore di lettura o "
                       "scrittura del disco.\n");
    EXPECT_EQ(ReadFileBytes(out), bytes);
}

} // namespace
