// The Fuelio backup reader on any bytes: it either refuses the file with a
// reason and nothing else, or gives at most three entries and one problem per
// line, problems in line order on lines the file has, and entries whose texts
// are in the forms the entry form leaves: a calendar date dd/mm/yyyy, Km as
// digits, Importo in the amount form, Euro/Litro as "1,789" on fill-ups
// only, a deadline with a Data or a Km but not both.
#include "exchange/fuelio_backup.h"
#include "support/fuelio_read_check.h"
#include "support/fuzz_lines.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckFuelioRead(ReadFuelioBackup(bytes), LineCount(bytes));
    return 0;
}
