#include "exchange/exchange_import.h"

#include "exchange/exchange_encoding.h"
#include "exchange/exchange_file_bytes.h"
#include "exchange/exchange_records.h"

#include <algorithm>
#include <array>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <unordered_map>
#include <vector>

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
std::string LinesText(const std::vector<std::size_t>& lines) {
    std::string text = lines.size() == 1 ? "riga " : "righe ";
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
    return text;
}

std::string UnreadableLinesText(std::string_view fileName, const std::vector<std::size_t>& lines) {
    std::string text(fileName);
    text += ": " + LinesText(lines);
    text += lines.size() == 1 ? " non importata" : " non importate";
    text += " (virgolette aperte e mai chiuse).";
    return text;
}

// "Garagiona.csv: riga 1: categoria sconosciuta, riga saltata".
std::string UnknownCategoryLinesText(std::string_view fileName,
                                     const std::vector<std::size_t>& lines) {
    std::string text(fileName);
    text += ": " + LinesText(lines);
    text += lines.size() == 1 ? ": categoria sconosciuta, riga saltata"
                              : ": categoria sconosciuta, righe saltate";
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
            if (HasText(entry)) {
                return false;
            }
        }
    }
    return true;
}

// The bytes of five fields in a row of a record.
using FieldBytes = std::array<std::string_view, 5>;

// Decodes the bytes of five fields into strings kept from one record to the
// next.
class FieldDecoder {
public:
    explicit FieldDecoder(ExchangeEncoding encoding) : m_encoding(encoding) {}

    std::array<std::u16string_view, 5> Texts(const FieldBytes& bytes) {
        std::array<std::u16string_view, 5> views;
        for (std::size_t i = 0; i < views.size(); ++i) {
            DecodeExchangeText(bytes[i], m_encoding, m_texts[i]);
            views[i] = m_texts[i];
        }
        return views;
    }

private:
    ExchangeEncoding m_encoding;
    std::array<std::u16string, 5> m_texts;
};

// Builds the register's records of the vehicles read, and hands them on
// whole, in file order, once every record has been read: a later line may
// still add to any of them.
class RegisterVehicleBuilder {
public:
    explicit RegisterVehicleBuilder(const VehicleTaker& take) : m_take(take) {}

    // A new vehicle, which receives the entries; its index among those read.
    std::size_t Start(const std::array<std::u16string_view, CRecDx::kFieldCount>& texts) {
        Read read;
        read.vehicle = std::make_unique<CRecDx>();
        for (int i = 0; i < CRecDx::kFieldCount; ++i) {
            read.vehicle->SetText(i, texts[static_cast<std::size_t>(i)]);
        }
        m_read.push_back(std::move(read));
        m_current = m_read.size() - 1;
        return m_current;
    }

    // The vehicle read at `index` receives the entries again.
    void Resume(std::size_t index) { m_current = index; }

    // Before each entry the category gets a trailing blank entry when it has
    // none, and the entry is written there: after the entries already read
    // into that category of the vehicle.
    void AddEntry(Category category, const FieldBytes& bytes, FieldDecoder& decoder) {
        const std::array<std::u16string_view, 5> texts = decoder.Texts(bytes);
        Read& read = m_read[m_current];
        read.vehicle->EnsureBlankEntry(category);
        int& index = read.entriesRead[static_cast<std::size_t>(category)];
        for (int f = 0; f < CRecSx::kFieldCount; ++f) {
            read.vehicle->SetEntryText(category, index, f, texts[static_cast<std::size_t>(f)]);
        }
        ++index;
    }

    // Hands on every vehicle read but those left out (IsLeftOut).
    void HandAll() {
        for (Read& read : m_read) {
            if (!IsLeftOut(*read.vehicle)) {
                m_take(std::move(read.vehicle));
            }
        }
        m_read.clear();
    }

private:
    struct Read {
        std::unique_ptr<CRecDx> vehicle;
        std::array<int, kCategoryCount> entriesRead{};
    };

    const VehicleTaker& m_take;
    std::vector<Read> m_read;
    std::size_t m_current = 0; // the vehicle receiving entries
};

// Turns records into vehicles and entries, keeping what it needs from one
// record to the next; `builder` makes each vehicle of the texts decoded.
class ExchangeReader {
public:
    ExchangeReader(RegisterVehicleBuilder& builder, ExchangeEncoding encoding)
        : m_builder(builder), m_decoder(encoding) {}

    // False for a record whose field 6 is no category keyword: it is skipped.
    bool ReadRecord(const ExchangeFields& fields) {
        const auto category = CategoryOfKeyword(fields[5]);
        if (!category) {
            return false;
        }
        if (!fields[0].empty()) {
            // A plate read before, however far back (a sheet sorted by date),
            // goes to its vehicle.
            const std::string plate(fields[0]);
            if (const auto known = m_byPlate.find(plate); known != m_byPlate.end()) {
                m_builder.Resume(known->second);
            } else {
                m_byPlate.emplace(plate, m_builder.Start(m_decoder.Texts(Bytes(fields, 0))));
            }
        } else if (!m_started || !m_previousFirstField.empty()) {
            // Without a plate, only consecutive lines belong together.
            m_builder.Start(m_decoder.Texts(Bytes(fields, 0)));
        }
        m_started = true;
        m_previousFirstField = fields[0];
        m_builder.AddEntry(*category, Bytes(fields, 6), m_decoder);
        return true;
    }

    void Finish() { m_builder.HandAll(); }

private:
    // The bytes of the five fields from `first` on.
    static FieldBytes Bytes(const ExchangeFields& fields, std::size_t first) {
        FieldBytes bytes;
        std::copy_n(fields.begin() + static_cast<std::ptrdiff_t>(first), bytes.size(),
                    bytes.begin());
        return bytes;
    }

    RegisterVehicleBuilder& m_builder;
    FieldDecoder m_decoder;
    std::unordered_map<std::string, std::size_t> m_byPlate; // field 1 as read: the vehicle
    std::string m_previousFirstField;
    bool m_started = false; // a vehicle is receiving entries
};

// Reads every record of the bytes into `builder`, naming the unreadable ones
// in one message; running out of memory ends the reading with its message.
ImportResult ReadVehicles(std::string_view bytes, std::string_view fileName,
                          RegisterVehicleBuilder& builder) {
    ImportResult result;
    result.opened = true;
    try {
        const DetectedEncoding detected = DetectExchangeEncoding(bytes);
        ExchangeReader reader(builder, detected.encoding);
        ExchangeRecordReader records(bytes.substr(detected.markLength));
        ExchangeFields fields;
        std::vector<std::size_t> unreadableLines;
        std::vector<std::size_t> unknownCategoryLines; // an empty line is none
        for (;;) {
            const auto next = records.Next(fields);
            if (next == ExchangeRecordReader::Result::End) {
                break;
            }
            if (next == ExchangeRecordReader::Result::Record) {
                if (!reader.ReadRecord(fields) &&
                    std::any_of(fields.begin(), fields.end(),
                                [](std::string_view field) { return !field.empty(); })) {
                    unknownCategoryLines.push_back(records.RecordLine());
                }
            } else {
                unreadableLines.push_back(records.RecordLine());
            }
        }
        reader.Finish();
        if (!unreadableLines.empty()) {
            result.messages.push_back(UnreadableLinesText(fileName, unreadableLines));
        }
        if (!unknownCategoryLines.empty()) {
            result.messages.push_back(UnknownCategoryLinesText(fileName, unknownCategoryLines));
        }
        result.imported = true;
    } catch (const std::bad_alloc&) {
        result.messages.assign(1, WithArguments(kImportMemoryFullText, fileName));
    } catch (const std::length_error&) {
        result.messages.assign(1, WithArguments(kImportMemoryFullText, fileName));
    }
    return result;
}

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
    RegisterVehicleBuilder builder(take);
    return ReadVehicles(bytes, fileName, builder);
}

ImportResult ImportExchangeBytes(std::string_view bytes, VehicleArray& vehicles) {
    return ImportNamedBytes(bytes, vehicles, "Garagiona.csv");
}

ImportResult ImportExchangeFile(const std::filesystem::path& path, VehicleArray& vehicles) {
    using Status = ExchangeFileBytes::Status;
    const ExchangeFileBytes file = ReadExchangeFileBytes(path);
    const std::string name = path.string();
    ImportResult result;
    result.opened = file.status != Status::Missing;
    switch (file.status) {
    case Status::Read:
        return ImportNamedBytes(file.bytes, vehicles, name);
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
