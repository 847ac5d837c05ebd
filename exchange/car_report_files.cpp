#include "exchange/car_report_files.h"

#include "exchange/foreign_file.h"
#include "exchange/zip_entry.h"

#include <array>
#include <string_view>
#include <system_error>
#include <utility>

namespace {

constexpr std::array<std::string_view, 6> kTables = {
    "car.csv", "fuel_type.csv", "station.csv", "refueling.csv", "other_cost.csv", "reminder.csv"};

const char* const kTooLarge =
    "i file del backup di Car Report superano insieme 64 MiB e non vengono letti";

CarReportFiles Refused(std::string why) {
    CarReportFiles files;
    files.found = false;
    files.why = std::move(why);
    return files;
}

CarReportFiles FromZip(const std::string& bytes) {
    CarReportFiles files;
    std::size_t total = 0;
    for (const std::string_view table : kTables) {
        ZipEntry entry = ReadZipEntryNamed(bytes, table);
        if (!entry.found) {
            if (table == kTables.front() || !entry.name.empty()) {
                return Refused(std::move(entry.why)); // no car.csv, or one that is damaged
            }
            continue;
        }
        total += entry.bytes.size();
        if (total > kForeignFileMaxBytes) {
            return Refused(kTooLarge);
        }
        files.tables.emplace(std::string(table), std::move(entry.bytes));
    }
    return files;
}

CarReportFiles FromFolder(const std::filesystem::path& folder) {
    CarReportFiles files;
    std::size_t total = 0;
    for (const std::string_view table : kTables) {
        const std::filesystem::path file = folder / std::string(table);
        std::error_code error;
        if (!std::filesystem::exists(file, error)) {
            if (table == kTables.front()) {
                return Refused("non è un backup CSV di Car Report: manca car.csv nella cartella");
            }
            continue;
        }
        std::string bytes = ReadForeignFile(file);
        total += bytes.size();
        if (total > kForeignFileMaxBytes) {
            return Refused(kTooLarge);
        }
        files.tables.emplace(std::string(table), std::move(bytes));
    }
    return files;
}

} // namespace

CarReportFiles ReadCarReportFiles(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return FromFolder(path);
    }
    std::string bytes = ReadForeignFile(path);
    if (LooksLikeZip(bytes)) {
        return FromZip(bytes);
    }
    return FromFolder(path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path());
}
