// The exchange file reader on any bytes: it reads every record into the
// register without failing, adds at most one vehicle and one entry per line,
// and the field form it shares with the export reads back what was written.
#include "exchange/exchange_fields.h"
#include "exchange/exchange_import.h"
#include "exchange/exchange_records.h"
#include "records/code_page.h"
#include "support/fuzz_check.h"
#include "support/fuzz_lines.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

void CheckImport(std::string_view bytes) {
    VehicleArray vehicles;
    const ImportResult result = ImportExchangeBytes(bytes, vehicles);
    FuzzCheck(result.opened && result.imported, "bytes are always imported");
    const std::size_t lines = LineCount(bytes);
    FuzzCheck(vehicles.size() <= lines, "at most one vehicle per line");
    std::size_t entries = 0;
    for (const auto& vehicle : vehicles) {
        FuzzCheck(vehicle != nullptr, "no null vehicle");
        for (Category category : kAllCategories) {
            entries += vehicle->Entries(category).size();
        }
    }
    FuzzCheck(entries <= lines, "at most one entry per line");
}

// Up to eleven texts from the bytes, split at LF; a CR or LF never stands in
// a field, since the export writes them as blanks.
std::vector<std::u16string> FieldTexts(std::string_view bytes) {
    std::vector<std::u16string> texts;
    std::size_t start = 0;
    while (texts.size() < kExchangeFieldCount && start <= bytes.size()) {
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        std::string piece(bytes.substr(start, end - start));
        piece.erase(std::remove(piece.begin(), piece.end(), '\r'), piece.end());
        texts.push_back(DecodeCp1252(piece));
        start = end + 1;
    }
    return texts;
}

void CheckFieldRoundTrip(std::string_view bytes) {
    const std::vector<std::u16string> texts = FieldTexts(bytes);
    std::string line;
    for (const std::u16string& text : texts) {
        AppendExchangeField(line, text);
    }
    ExchangeFields fields;
    ExchangeRecordReader records(line);
    FuzzCheck(records.Next(fields) == ExchangeRecordReader::Result::Record,
              "a line written in the field form is one record");
    FuzzCheck(records.Next(fields) == ExchangeRecordReader::Result::End, "and only one");
    for (std::size_t i = 0; i < kExchangeFieldCount; ++i) {
        const std::string expected = i < texts.size() ? EncodeCp1252(texts[i]) : std::string();
        FuzzCheck(fields[i] == expected, "a field written in the field form is read back whole");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckImport(bytes);
    CheckFieldRoundTrip(bytes);
    return 0;
}
