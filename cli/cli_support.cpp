#include "cli/cli_support.h"

#include "cli/standard_output.h"
#include "cli/utf8_output.h"
#include "datafile/data_file_open.h"
#include "datafile/register_file.h"
#include "records/code_page.h"
#include "records/garagiona_error.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace fs = std::filesystem;

bool DataFileReadableForCli(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) {
        std::fprintf(stderr, "garagiona-cli: %s: il file non esiste\n", path.c_str());
        return false;
    }
    // Opened without waiting: a pipe put there meanwhile is refused too.
    if (!fs::is_regular_file(status) || Descriptor(OpenRegularFile(path)).Get() < 0) {
        std::fprintf(stderr, "garagiona-cli: %s: impossibile leggere il file\n", path.c_str());
        return false;
    }
    return true;
}

bool LoadRegisterForCli(const std::string& path, VehicleArray& vehicles) {
    if (!DataFileReadableForCli(path)) {
        return false;
    }
    try {
        LoadDataFile(path, vehicles, DamagedFileCopy::Skip);
    } catch (const GaragionaError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return false;
    }
    return true;
}

int PrintWithLfLineEnds(std::u16string_view text) {
    Utf8Output out(stdout);
    out.WithLfLineEnds(text);
    out.Finish();
    return OutputStatus(out.Error());
}

int PrintHelp(std::string_view help) {
    return OutputStatus(WriteToStdout(help));
}

bool WantsHelp(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            return true;
        }
    }
    return false;
}

SessionEnvironment CliSessionEnvironment() {
    SessionEnvironment env;
    env.warn = [](const std::string& text) {
        std::string line = text;
        // A warning of several lines becomes one: "a\nb" is printed as "a b".
        std::replace(line.begin(), line.end(), '\n', ' ');
        std::fprintf(stderr, "garagiona-cli: %s\n", line.c_str());
    };
    return env;
}

bool LockForCliWrite(RegisterSession& session, const std::string& source) {
    std::error_code ec;
    const fs::file_status status = source.empty() ? fs::file_status() : fs::status(source, ec);
    session.SetNewFileMode(fs::is_regular_file(status) ? status.permissions() : fs::perms::none);
    try {
        session.LockForWriting();
    } catch (const GaragionaError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return false;
    }
    return true;
}

const CRecDx* VehicleForCli(const VehicleArray& vehicles, const std::string& path,
                            const std::string& plate) {
    const std::u16string wanted = FromUtf8(plate);
    for (const auto& vehicle : vehicles) {
        if (vehicle->m_text[CRecDx::Targa] == wanted) {
            return vehicle.get();
        }
    }
    std::fprintf(stderr, "garagiona-cli: %s: nessun veicolo con targa '%s' nel registro\n",
                 path.c_str(), plate.c_str());
    return nullptr;
}
