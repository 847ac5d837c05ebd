#include "exchange/exchange_import_to_data_file.h"

#include "datafile/archive_writer.h"
#include "datafile/register_session.h"
#include "records/garagiona_error.h"

#include <stdexcept>

namespace {

// The reading stopped: its result says why, and nothing is saved.
struct ReadingFailed {};

// Reads the vehicles of `bytes` and hands each to `write` as it is made,
// then the trailing blank vehicle unless the last one read has no Tipo
// (AppendTrailingBlankVehicle). Throws ReadingFailed when the reading fails.
void WriteImportedVehicles(std::string_view bytes, const std::string& name,
                           const VehicleWrite& write, ImportResult& result, bool& read) {
    std::size_t vehicles = 0;
    bool lastHasTipo = false;
    result = ReadExchangeArchiveVehicles(bytes, name, [&](const ArchiveVehicle& vehicle) {
        lastHasTipo = !vehicle.Text(CRecDx::Tipo).empty();
        ++vehicles;
        write(vehicle);
    });
    read = true;
    if (!result.imported) {
        throw ReadingFailed{};
    }
    if (vehicles == 0 || lastHasTipo) {
        write(ArchiveVehicle());
    }
}

// Runs one way of writing the import through the session; a failed save
// makes the import fail with its message, after the reading's own.
ImportResult SaveImport(std::string_view bytes, const std::string& name,
                        const std::function<void(ImportResult&, bool&)>& save) {
    ImportResult result;
    bool read = false;
    try {
        save(result, read);
    } catch (const ReadingFailed&) {
    } catch (const GaragionaError& saveError) {
        if (!read) { // the save failed before the reading: its messages first
            result = ReadExchangeArchiveVehicles(bytes, name, [](const ArchiveVehicle&) {});
        }
        result.imported = false;
        result.messages.emplace_back(saveError.what());
    }
    return result;
}

} // namespace

ImportResult ImportExchangeFileToDataFile(const std::filesystem::path& csv,
                                          RegisterSession& session) {
    return WithExchangeFileBytes(csv, [&](std::string_view bytes, const std::string& name) {
        // The vehicles are read and written as they come, in one pass over
        // the exchange file: the two bytes of the vehicle count are written
        // last, before the file is synced. When memory runs out on the way,
        // the save ends as a failed one and the import fails with its message.
        try {
            return SaveImport(bytes, name, [&](ImportResult& result, bool& read) {
                session.Replace([&](const BytesSink& put, const BytesPatch& patch) {
                    WriteArchiveCountLast(
                        [&](const VehicleWrite& write) {
                            WriteImportedVehicles(bytes, name, write, result, read);
                        },
                        put, patch);
                });
            });
        } catch (const ArchiveCountTooLong&) {
        }
        // 65,535 vehicles or more: their count takes more bytes than were
        // kept for it. They are counted first, then written after it.
        const ExchangeVehicleCount count = CountExchangeVehicles(bytes);
        const bool blankFollows = count.vehicles == 0 || count.lastHasTipo;
        return SaveImport(bytes, name, [&](ImportResult& result, bool& read) {
            session.Replace([&](const BytesSink& put) {
                WriteArchive(
                    count.vehicles + (blankFollows ? 1 : 0),
                    [&](const VehicleWrite& write) {
                        WriteImportedVehicles(bytes, name, write, result, read);
                    },
                    put);
            });
        });
    });
}
