#include "exchange/exchange_import.h"

#include "exchange/exchange_encoding.h"
#include "exchange/exchange_file_bytes.h"
#include "exchange/exchange_records.h"

#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace {

constexpr std::size_t kLinesNamed = 10;

std::optional<Category> CategoryOfKeyword(std::string_view keyword) {
    for (const Category category : kAllCategories) {
        if (keyword == CategoryKeyword(category)) {
            return category;
        }
    }
    return std::nullopt;
}

// The text with %1 and %2 replaced, in one pass, so that a value holding
// "%2" stays as it is.
std::string WithArguments(std::string_view text, std::string_view first,
                          std::string_view second = {}) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
            out += text[i + 1] == '1' ? first : second;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// "riga 7", "righe 3, 7 e 9", "righe 1, 2, ..., 10 e altre 4".
std::string UnreadableLinesText(std::string_view fileName, const std::vector<std::size_t>& lines) {
    std::string text(fileName);
    text += lines.size() == 1 ? ": riga " : ": righe ";
    const std::size_t named = std::min(lines.size(), kLinesNamed);
    for (std::size_t i = 0; i < named; ++i) {
        if (i > 0) {
            text += i + 1 == named && named == lines.size() ? " e " : ", ";
        }
        text += std::to_string(lines[i]);
    }
    if (named < lines.size()) {
        text += " e altre " + std::to_string(lines.size() - named);
    }
    text += lines.size() == 1 ? " non importata" : " non importate";
    text += " (virgolette aperte e mai chiuse).";
    return text;
}

bool HasText(const CRecSx& entry) {
    for (const std::u16string_view text : entry.m_text) {
        if (!text.empty()) {
            return true;
        }
    }
    return false;
}

// A vehicle with neither Targa nor Tipo and no entry holding any text: the
// blank vehicle of an export, left out of an import.
bool IsLeftOut(const CRecDx& vehicle) {
    if (!vehicle.m_text[CRecDx::Targa].empty() || !vehicle.m_text[CRecDx::Tipo].empty()) {
        return false;
    }
    for (const Category category : kAllCategories) {
        for (const auto& entry : vehicle.Entries(category)) {
            if (HasText(*entry)) {
                return false;
            }
        }
    }
    return true;
}

// Whether a record adds an entry holding text (CategoryOfKeyword, fields 7 to 11).
bool AddsTextEntry(const ExchangeFields& fields) {
    if (!CategoryOfKeyword(fields[5])) {
        return false;
    }
    for (std::size_t f = 6; f < 6 + CRecSx::kFieldCount; ++f) {
        if (!fields[f].empty()) {
            return true;
        }
    }
    return false;
}

// Turns records into vehicles and entries, keeping what it needs from one
// record to the next. Each vehicle is handed on once the next one starts,
// or at the end.
class ExchangeReader {
public:
    ExchangeReader(const VehicleTaker& take, ExchangeEncoding encoding)
        : m_take(take), m_encoding(encoding) {}

    void ReadRecord(const ExchangeFields& fields) {
        if (m_vehicle == nullptr || fields[0] != m_previousFirstField) {
            StartVehicle(fields);
        }
        if (const auto category = CategoryOfKeyword(fields[5])) {
            AddEntry(*category, fields);
        }
    }

    void Finish() {
        if (m_vehicle != nullptr && !IsLeftOut(*m_vehicle)) {
            m_take(std::move(m_vehicle));
        }
        m_vehicle.reset();
    }

private:
    std::u16string Text(const std::string& field) const {
        return DecodeExchangeText(field, m_encoding);
    }

    void StartVehicle(const ExchangeFields& fields) {
        Finish();
        m_vehicle = std::make_unique<CRecDx>();
        for (int i = 0; i < CRecDx::kFieldCount; ++i) {
            m_vehicle->SetText(i, Text(fields[static_cast<std::size_t>(i)]));
        }
        m_previousFirstField = fields[0];
        m_entriesRead.fill(0);
    }

    void AddEntry(Category category, const ExchangeFields& fields) {
        m_vehicle->EnsureBlankEntry(category);
        int& index = m_entriesRead[static_cast<std::size_t>(category)];
        for (int f = 0; f < CRecSx::kFieldCount; ++f) {
            m_vehicle->SetEntryText(category, index, f,
                                    Text(fields[6 + static_cast<std::size_t>(f)]));
        }
        ++index;
    }

    const VehicleTaker& m_take;
    ExchangeEncoding m_encoding;
    std::string m_previousFirstField;
    std::unique_ptr<CRecDx> m_vehicle; // the vehicle receiving entries
    std::array<int, kCategoryCount> m_entriesRead{};
};

// Appends the register read from the bytes; when memory runs out, the
// vehicles appended so far are removed again, so that nothing changes.
ImportResult ImportNamedBytes(std::string_view bytes, VehicleArray& vehicles,
                              std::string_view fileName) {
    const std::size_t before = vehicles.size();
    ImportResult result =
        ReadExchangeVehicles(bytes, fileName, [&vehicles](std::unique_ptr<CRecDx> vehicle) {
            vehicles.push_back(std::move(vehicle));
        });
    if (!result.imported) {
        vehicles.erase(vehicles.begin() + static_cast<std::ptrdiff_t>(before), vehicles.end());
    }
    return result;
}

} // namespace

ImportResult ReadExchangeVehicles(std::string_view bytes, std::string_view fileName,
                                  const VehicleTaker& take) {
    ImportResult result;
    result.opened = true;
    try {
        const DetectedEncoding detected = DetectExchangeEncoding(bytes);
        ExchangeReader reader(take, detected.encoding);
        ExchangeRecordReader records(bytes.substr(detected.markLength));
        ExchangeFields fields;
        std::vector<std::size_t> unreadableLines;
        for (;;) {
            const auto next = records.Next(fields);
            if (next == ExchangeRecordReader::Result::End) {
                break;
            }
            if (next == ExchangeRecordReader::Result::Record) {
                reader.ReadRecord(fields);
            } else {
                unreadableLines.push_back(records.RecordLine());
            }
        }
        reader.Finish();
        if (!unreadableLines.empty()) {
            result.messages.push_back(UnreadableLinesText(fileName, unreadableLines));
        }
        result.imported = true;
    } catch (const std::bad_alloc&) {
        result.messages.assign(1, WithArguments(kImportMemoryFullText, fileName));
    } catch (const std::length_error&) {
        result.messages.assign(1, WithArguments(kImportMemoryFullText, fileName));
    }
    return result;
}

ExchangeVehicleCount CountExchangeVehicles(std::string_view bytes) {
    ExchangeVehicleCount count;
    // The count needs no encoding, only the byte-order mark skipped: a text
    // is empty exactly when its bytes are, in either encoding.
    ExchangeRecordReader records(bytes.substr(ExchangeMarkLength(bytes)));
    ExchangeFields fields;
    std::string previousFirstField;
    bool started = false;
    // The current vehicle has neither Targa nor Tipo and, so far, no entry
    // with text: it is left out unless one of its records brings one.
    bool leftOut = false;
    bool previousHasTipo = false; // of the last vehicle counted before the current one
    for (;;) {
        const ExchangeRecordReader::Position where = records.Where();
        const auto next = records.Next(fields, 2); // the plate and the Tipo
        if (next == ExchangeRecordReader::Result::End) {
            break;
        }
        if (next != ExchangeRecordReader::Result::Record) {
            continue;
        }
        // The same rule as ExchangeReader::ReadRecord: a record starts a
        // vehicle when it is the first or its field 1 differs.
        if (!started || fields[0] != previousFirstField) {
            if (leftOut) { // the vehicle before it goes uncounted
                --count.vehicles;
                count.lastHasTipo = previousHasTipo;
            }
            started = true;
            previousHasTipo = count.lastHasTipo;
            ++count.vehicles;
            count.lastHasTipo = !fields[1].empty();
            previousFirstField = fields[0];
            leftOut = fields[0].empty() && fields[1].empty();
        }
        if (leftOut) {
            records.Rewind(where);
            records.Next(fields);
            leftOut = !AddsTextEntry(fields);
        }
    }
    if (leftOut) {
        --count.vehicles;
        count.lastHasTipo = previousHasTipo;
    }
    return count;
}

ImportResult ImportExchangeBytes(std::string_view bytes, VehicleArray& vehicles) {
    return ImportNamedBytes(bytes, vehicles, "Garagiona.csv");
}

ImportResult WithExchangeFileBytes(const std::filesystem::path& path,
                                   const ExchangeBytesImport& import) {
    using Status = ExchangeFileBytes::Status;
    const ExchangeFileBytes file = ReadExchangeFileBytes(path);
    const std::string name = path.string();
    ImportResult result;
    result.opened = file.status != Status::Missing;
    switch (file.status) {
    case Status::Read:
        return import(file.bytes.View(), name);
    case Status::Missing:
        result.messages.emplace_back(kExchangeFileMissingText);
        break;
    case Status::NotAFile:
        result.messages.push_back(WithArguments(kImportNotAFileText, name));
        break;
    case Status::ReadError:
        result.messages.push_back(
            WithArguments(kImportReadErrorText, name, std::generic_category().message(file.error)));
        break;
    case Status::OutOfMemory:
        result.messages.push_back(WithArguments(kImportMemoryFullText, name));
        break;
    }
    return result;
}

ImportResult ImportExchangeFile(const std::filesystem::path& path, VehicleArray& vehicles) {
    return WithExchangeFileBytes(path,
                                 [&vehicles](std::string_view bytes, const std::string& name) {
                                     return ImportNamedBytes(bytes, vehicles, name);
                                 });
}
