#include "exchange/exchange_export.h"

#include "datafile/atomic_file.h"
#include "datafile/register_file.h"
#include "exchange/exchange_fields.h"

#include <optional>
#include <system_error>

namespace {

// Bytes gathered before they are handed on: large enough that a write costs
// little per line, small enough to stay in the cache.
constexpr std::size_t kPieceBytes = std::size_t{1} << 16;

// Makes the lines of the exchange file, a vehicle and then its entries, and
// hands them on in pieces of about kPieceBytes.
class ExchangeLines {
public:
    // A piece is handed on after the line that takes it to kPieceBytes, so twice that size avoids
    // growing unless a single line is very long. The sink is kept by reference and must outlive
    // this object.
    explicit ExchangeLines(const BytesSink& put) : m_put(put) { m_piece.reserve(2 * kPieceBytes); }

    // Makes the vehicle's fields once and keeps them for the Entry calls that follow, until the
    // next vehicle replaces them.
    void Vehicle(const CRecDx& vehicle) {
        m_vehicleFields.clear();
        for (const std::u16string_view text : vehicle.m_text) {
            AppendExchangeField(m_vehicleFields, text);
        }
    }

    void Entry(Category category, const CRecSx& entry) {
        m_piece += m_vehicleFields;
        m_piece += CategoryKeyword(category);
        m_piece += ';';
        for (const std::u16string_view text : entry.m_text) {
            AppendExchangeField(m_piece, text);
        }
        m_piece += "\r\n";
        // Checked after a full line, so a piece never ends in the middle of one.
        if (m_piece.size() >= kPieceBytes) {
            Flush();
        }
    }

    // Does nothing when no bytes are held, so the sink is not called with an empty piece.
    void Flush() {
        if (!m_piece.empty()) {
            m_put(m_piece);
            m_piece.clear();
        }
    }

private:
    const BytesSink& m_put;
    std::string m_vehicleFields;
    std::string m_piece;
};

// A vehicle without entries gives no line, and so does not appear in the file. The entries go
// category by category, in the order of kAllCategories.
void ExportRegister(const VehicleArray& vehicles, const BytesSink& put) {
    ExchangeLines lines(put);
    for (const auto& vehicle : vehicles) {
        lines.Vehicle(*vehicle);
        for (const Category category : kAllCategories) {
            for (const auto& entry : vehicle->Entries(category)) {
                lines.Entry(category, entry);
            }
        }
    }
    lines.Flush();
}

} // namespace

// The whole export in memory, with the same bytes that WriteExchangeFile sends to its file.
std::string ExportExchangeBytes(const VehicleArray& vehicles) {
    std::string out;
    ExportRegister(vehicles, [&out](std::string_view piece) { out += piece; });
    return out;
}

void WriteExchangeFile(const std::filesystem::path& path, const VehicleArray& vehicles) {
    WriteFileAtomically(path, [&](const BytesSink& put) { ExportRegister(vehicles, put); });
}

void WriteExchangeFile(const std::filesystem::path& path, const VehicleArray& vehicles,
                       std::filesystem::perms newFileMode) {
    WriteFileAtomically(
        path, [&](const BytesSink& put) { ExportRegister(vehicles, put); }, newFileMode);
}

void WriteExchangeFile(const std::filesystem::path& path, const VehicleArray& vehicles,
                       const WriteFunction& write) {
    WriteFileAtomically(
        path, [&](const BytesSink& put) { ExportRegister(vehicles, put); }, write);
}

void ExportDataFile(const std::filesystem::path& dataFile, const std::filesystem::path& path) {
    // A register kept private must not give an export anyone may read; the
    // owner may always write the export again.
    std::error_code error;
    const std::filesystem::file_status source = std::filesystem::status(dataFile, error);
    std::optional<std::filesystem::perms> mode;
    if (std::filesystem::is_regular_file(source)) {
        mode = ModeMadeFrom(source.permissions());
    }
    WriteFileAtomically(
        path,
        [&](const BytesSink& put) {
            ExchangeLines lines(put);
            VisitDataFile(dataFile, {[&](const CRecDx& vehicle) { lines.Vehicle(vehicle); },
                                     [&](Category category, const CRecSx& entry) {
                                         lines.Entry(category, entry);
                                     }});
            lines.Flush();
        },
        mode);
}
