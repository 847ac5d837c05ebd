#include "exchange/exchange_import.h"

#include "exchange/exchange_fields.h"
#include "records/code_page.h"

#include <fstream>
#include <new>
#include <optional>

namespace {

std::optional<Category> CategoryOfKeyword(std::string_view keyword) {
    for (const Category category : kAllCategories) {
        if (keyword == CategoryKeyword(category)) {
            return category;
        }
    }
    return std::nullopt;
}

// Turns lines into vehicles and entries, keeping what it needs from one line
// to the next. A line that runs out of memory changes nothing it has not
// finished: the vehicle is appended only once its texts are set, and an entry
// only once its texts are decoded.
class ExchangeReader {
public:
    explicit ExchangeReader(VehicleArray& vehicles) : m_vehicles(vehicles) {}

    void ReadLine(std::string_view line) {
        CutExchangeLine(line, m_fields);
        if (m_vehicle == nullptr || m_fields[0] != m_previousFirstField) {
            StartVehicle();
        }
        if (const auto category = CategoryOfKeyword(m_fields[5])) {
            AddEntry(*category);
        }
    }

private:
    void StartVehicle() {
        auto vehicle = std::make_unique<CRecDx>();
        for (int i = 0; i < CRecDx::kFieldCount; ++i) {
            vehicle->SetText(i, DecodeCp1252(m_fields[static_cast<std::size_t>(i)]));
        }
        std::string firstField = m_fields[0];
        m_vehicles.push_back(std::move(vehicle));
        m_vehicle = m_vehicles.back().get();
        m_previousFirstField.swap(firstField);
        m_entriesRead.fill(0);
    }

    void AddEntry(Category category) {
        std::array<std::u16string, CRecSx::kFieldCount> texts;
        for (std::size_t f = 0; f < texts.size(); ++f) {
            texts[f] = DecodeCp1252(m_fields[6 + f]);
        }
        m_vehicle->EnsureBlankEntry(category);
        int& index = m_entriesRead[static_cast<std::size_t>(category)];
        // Only the first call can append (and so fail); the others set texts.
        for (int f = 0; f < CRecSx::kFieldCount; ++f) {
            m_vehicle->SetEntryText(category, index, f,
                                    std::move(texts[static_cast<std::size_t>(f)]));
        }
        ++index;
    }

    VehicleArray& m_vehicles;
    ExchangeFields m_fields;
    std::string m_previousFirstField;
    CRecDx* m_vehicle = nullptr; // the vehicle receiving entries, owned by m_vehicles
    std::array<int, kCategoryCount> m_entriesRead{};
};

// The whole file, or nothing when it cannot be opened or read (a folder, for
// instance, opens but cannot be read).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        return std::nullopt;
    }
    std::string bytes;
    std::array<char, 1 << 16> buffer{};
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
        bytes.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace

ImportResult ImportExchangeBytes(std::string_view bytes, VehicleArray& vehicles) {
    ImportResult result;
    result.opened = true;
    ExchangeReader reader(vehicles);
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find('\n', start);
        std::string_view line =
            bytes.substr(start, end == std::string_view::npos ? end : end - start);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        start = end == std::string_view::npos ? bytes.size() : end + 1;
        try {
            reader.ReadLine(line);
        } catch (const std::bad_alloc&) {
            result.messages.emplace_back(kMemoryFullText);
        }
    }
    return result;
}

ImportResult ImportExchangeFile(const std::filesystem::path& path, VehicleArray& vehicles) {
    ImportResult result;
    std::optional<std::string> bytes;
    try {
        bytes = ReadWholeFile(path);
    } catch (const std::bad_alloc&) {
        result.opened = true;
        result.messages.emplace_back(kMemoryFullText);
        return result;
    }
    if (!bytes) {
        result.messages.emplace_back(kExchangeFileMissingText);
        return result;
    }
    return ImportExchangeBytes(*bytes, vehicles);
}
