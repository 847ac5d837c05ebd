#include "exchange/exchange_export.h"

#include "exchange/exchange_fields.h"
#include "records/atomic_file.h"

std::string ExportExchangeBytes(const VehicleArray& vehicles) {
    std::string out;
    std::string vehicleFields;
    for (const auto& vehicle : vehicles) {
        vehicleFields.clear();
        for (const std::u16string& text : vehicle->m_text) {
            AppendExchangeField(vehicleFields, text);
        }
        for (const Category category : kAllCategories) {
            for (const auto& entry : vehicle->Entries(category)) {
                out += vehicleFields;
                out += CategoryKeyword(category);
                out += ';';
                for (const std::u16string& text : entry->m_text) {
                    AppendExchangeField(out, text);
                }
                out += "\r\n";
            }
        }
    }
    return out;
}

void WriteExchangeFile(const std::filesystem::path& path, const VehicleArray& vehicles) {
    WriteFileAtomically(path, ExportExchangeBytes(vehicles));
}

void WriteExchangeFile(const std::filesystem::path& path, const VehicleArray& vehicles,
                       const WriteFunction& write) {
    WriteFileAtomically(path, ExportExchangeBytes(vehicles), write);
}
