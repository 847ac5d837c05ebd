#include "exchange/exchange_import.h"

#include "exchange/exchange_encoding.h"
#include "exchange/exchange_file_bytes.h"
#include "exchange/exchange_records.h"

#include <algorithm>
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
            if (HasText(entry)) {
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

// The bytes of five fields in a row of a record.
using FieldBytes = std::array<std::string_view, 5>;

// Decodes the bytes of five fields into strings kept from one record to the
// next.
class FieldDecoder {
public:
    explicit FieldDecoder(ExchangeEncoding encoding) : m_encoding(encoding) {}

    ExchangeEncoding Encoding() const { return m_encoding; }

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

// Builds the register's records of a vehicle read, and hands each on whole.
class RegisterVehicleBuilder {
public:
    explicit RegisterVehicleBuilder(const VehicleTaker& take) : m_take(take) {}

    void Start(const std::array<std::u16string_view, CRecDx::kFieldCount>& texts) {
        m_vehicle = std::make_unique<CRecDx>();
        for (int i = 0; i < CRecDx::kFieldCount; ++i) {
            m_vehicle->SetText(i, texts[static_cast<std::size_t>(i)]);
        }
        m_entriesRead.fill(0);
    }

    // Before each entry the category gets a trailing blank entry when it has
    // none, and the entry is written there.
    void AddEntry(Category category, const FieldBytes& bytes, FieldDecoder& decoder) {
        const ArchiveVehicle::EntryTexts texts = decoder.Texts(bytes);
        m_vehicle->EnsureBlankEntry(category);
        int& index = m_entriesRead[static_cast<std::size_t>(category)];
        for (int f = 0; f < CRecSx::kFieldCount; ++f) {
            m_vehicle->SetEntryText(category, index, f, texts[static_cast<std::size_t>(f)]);
        }
        ++index;
    }

    bool LeftOut() const { return IsLeftOut(*m_vehicle); }
    void Hand() { m_take(std::move(m_vehicle)); }

private:
    const VehicleTaker& m_take;
    std::unique_ptr<CRecDx> m_vehicle; // the vehicle receiving entries
    std::array<int, kCategoryCount> m_entriesRead{};
};

// Fills one ArchiveVehicle, vehicle after vehicle, and hands it on whole.
class ArchiveVehicleBuilder {
public:
    explicit ArchiveVehicleBuilder(const ArchiveVehicleTaker& take) : m_take(take) {}

    void Start(const std::array<std::u16string_view, CRecDx::kFieldCount>& texts) {
        m_vehicle.Clear();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            m_vehicle.SetText(i, texts[i]);
        }
    }

    // The entries of a category of the register's vehicle are exactly the
    // records read into it, in order: the trailing blank entry added before
    // an entry is the one written. Windows-1252 bytes go to the data file's
    // form of their texts without the texts made first.
    void AddEntry(Category category, const FieldBytes& bytes, FieldDecoder& decoder) {
        if (decoder.Encoding() == ExchangeEncoding::Windows1252) {
            m_vehicle.AddEntryCp1252(category, bytes);
        } else {
            m_vehicle.AddEntry(category, decoder.Texts(bytes));
        }
    }

    // IsLeftOut for the vehicle filled.
    bool LeftOut() const {
        return m_vehicle.Text(CRecDx::Targa).empty() && m_vehicle.Text(CRecDx::Tipo).empty() &&
               !m_vehicle.AnyEntryText();
    }
    void Hand() { m_take(m_vehicle); }

private:
    const ArchiveVehicleTaker& m_take;
    ArchiveVehicle m_vehicle;
};

// Turns records into vehicles and entries, keeping what it needs from one
// record to the next; `Builder` makes each vehicle of the texts decoded.
// Each vehicle is handed on once the next one starts, or at the end.
template <typename Builder> class ExchangeReader {
public:
    ExchangeReader(Builder& builder, ExchangeEncoding encoding)
        : m_builder(builder), m_decoder(encoding) {}

    void ReadRecord(const ExchangeFields& fields) {
        if (!m_started || fields[0] != m_previousFirstField) {
            StartVehicle(fields);
        }
        if (const auto category = CategoryOfKeyword(fields[5])) {
            m_builder.AddEntry(*category, Bytes(fields, 6), m_decoder);
        }
    }

    void Finish() {
        if (m_started && !m_builder.LeftOut()) {
            m_builder.Hand();
        }
        m_started = false;
    }

private:
    // The bytes of the five fields from `first` on.
    static FieldBytes Bytes(const ExchangeFields& fields, std::size_t first) {
        FieldBytes bytes;
        std::copy_n(fields.begin() + static_cast<std::ptrdiff_t>(first), bytes.size(),
                    bytes.begin());
        return bytes;
    }

    void StartVehicle(const ExchangeFields& fields) {
        Finish();
        m_builder.Start(m_decoder.Texts(Bytes(fields, 0)));
        m_started = true;
        m_previousFirstField = fields[0];
    }

    Builder& m_builder;
    FieldDecoder m_decoder;
    std::string m_previousFirstField;
    bool m_started = false; // a vehicle is receiving entries
};

// Reads every record of the bytes into `builder`, naming the unreadable ones
// in one message; running out of memory ends the reading with its message.
template <typename Builder>
ImportResult ReadVehicles(std::string_view bytes, std::string_view fileName, Builder& builder) {
    ImportResult result;
    result.opened = true;
    try {
        const DetectedEncoding detected = DetectExchangeEncoding(bytes);
        ExchangeReader<Builder> reader(builder, detected.encoding);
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

ImportResult ReadExchangeArchiveVehicles(std::string_view bytes, std::string_view fileName,
                                         const ArchiveVehicleTaker& take) {
    ArchiveVehicleBuilder builder(take);
    return ReadVehicles(bytes, fileName, builder);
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
