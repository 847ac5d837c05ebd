// The data file reader on any bytes: it either reads a register or throws one
// of its error causes, and a register it reads survives a save and a new load
// with the same texts.
#include "records/archive_reader.h"
#include "records/archive_writer.h"
#include "records/garagiona_error.h"
#include "support/fuzz_check.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

const std::string kFileName = "/casa/Garagiona.txt";

bool IsKnownErrorText(std::string_view text) {
    const std::array<std::string, 5> causes = {
        "Tentativo di accedere a un file senza nome oltre la fine.",
        kFileName + " conteneva un oggetto imprevisto.",
        kFileName + " contiene uno schema non corretto.",
        "Formato di " + kFileName + " non valido.",
        "Memoria insufficiente.",
    };
    for (const std::string& cause : causes) {
        if (text == cause) {
            return true;
        }
    }
    return false;
}

// What the reader promises of every vehicle it keeps, after an error too:
// no null element anywhere, and every category ends with a blank entry.
void CheckVehiclesReadWhole(const VehicleArray& vehicles) {
    for (const auto& vehicle : vehicles) {
        FuzzCheck(vehicle != nullptr, "no null vehicle");
        for (Category category : kAllCategories) {
            const EntryArray& entries = vehicle->Entries(category);
            for (const auto& entry : entries) {
                FuzzCheck(entry != nullptr, "no null entry");
            }
            FuzzCheck(!entries.empty() && entries.back()->IsBlank(),
                      "every category of a vehicle read ends with a blank entry");
        }
    }
}

bool SameTexts(const VehicleArray& a, const VehicleArray& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t v = 0; v < a.size(); ++v) {
        if (a[v]->m_text != b[v]->m_text) {
            return false;
        }
        for (Category category : kAllCategories) {
            const EntryArray& x = a[v]->Entries(category);
            const EntryArray& y = b[v]->Entries(category);
            if (x.size() != y.size()) {
                return false;
            }
            for (std::size_t e = 0; e < x.size(); ++e) {
                if (x[e]->m_text != y[e]->m_text) {
                    return false;
                }
            }
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    VehicleArray vehicles;
    try {
        ReadArchive(bytes, kFileName, vehicles);
    } catch (const GaragionaError& error) {
        FuzzCheck(IsKnownErrorText(error.what()), "a read error is one of the causes");
        FuzzCheck((error.Icon() == ErrorIcon::Exclamation) ==
                      (std::string_view(error.what()) == "Memoria insufficiente."),
                  "only the memory error gets the exclamation sign");
        CheckVehiclesReadWhole(vehicles);
        return 0;
    }
    CheckVehiclesReadWhole(vehicles);

    // The trailing blank entries are already in memory, so saving and loading
    // again must give back exactly the same register, and the same bytes.
    const std::string saved = WriteArchive(vehicles);
    VehicleArray again;
    try {
        ReadArchive(saved, kFileName, again);
    } catch (const GaragionaError&) {
        FuzzCheck(false, "what the writer writes reads back without error");
    }
    FuzzCheck(SameTexts(vehicles, again),
              "a register read, written and read again keeps its texts");
    FuzzCheck(WriteArchive(again) == saved, "writing the register read back gives the same bytes");
    return 0;
}
