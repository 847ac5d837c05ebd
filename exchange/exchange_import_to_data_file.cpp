#include "exchange/exchange_import_to_data_file.h"

#include "records/archive_writer.h"
#include "records/garagiona_error.h"
#include "records/register_session.h"

#include <stdexcept>

ImportResult ImportExchangeFileToDataFile(const std::filesystem::path& csv,
                                          RegisterSession& session) {
    return WithExchangeFileBytes(csv, [&](std::string_view bytes, const std::string& name) {
        // A blank vehicle follows unless the last one read has no Tipo
        // (AppendTrailingBlankVehicle).
        const ExchangeVehicleCount count = CountExchangeVehicles(bytes);
        const bool blankFollows = count.vehicles == 0 || count.lastHasTipo;
        // The vehicles are read and written as they come; when memory runs
        // out on the way, the save ends as a failed one and the import fails
        // with its message.
        struct ReadingFailed {};
        ImportResult again;
        bool read = false;
        try {
            session.Replace([&](const BytesSink& put) {
                WriteArchive(
                    count.vehicles + (blankFollows ? 1 : 0),
                    [&](const VehicleWrite& write) {
                        again = ReadExchangeVehicles(
                            bytes, name,
                            [&write](std::unique_ptr<CRecDx> vehicle) { write(*vehicle); });
                        read = true;
                        if (!again.imported) {
                            throw ReadingFailed{};
                        }
                        if (blankFollows) {
                            write(CRecDx());
                        }
                    },
                    put);
            });
        } catch (const ReadingFailed&) {
        } catch (const GaragionaError& saveError) {
            if (!read) { // the save failed before the reading: its messages first
                again = ReadExchangeVehicles(bytes, name, [](std::unique_ptr<CRecDx>) {});
            }
            again.imported = false;
            again.messages.emplace_back(saveError.what());
        }
        return again;
    });
}
