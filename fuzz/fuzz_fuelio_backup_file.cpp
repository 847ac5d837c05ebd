// A Fuelio backup as a person hands it over, on any bytes: the CSV itself, or
// a zip archive holding it. Bytes that are no zip read as the CSV reader
// reads them; from a zip, the file chosen keeps every promise of the CSV
// reader, and a zip that cannot be read is refused with why, the names it
// quotes made visible.
#include "exchange/fuelio_backup.h"
#include "exchange/zip_entry.h"
#include "support/fuelio_read_check.h"
#include "support/fuzz_check.h"
#include "support/fuzz_lines.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ForeignImport read = ReadFuelioBackupFile(bytes);
    if (!LooksLikeZip(bytes)) {
        CheckFuelioRead(read, LineCount(bytes));
        return 0;
    }
    // The lines of the file the zip holds bound what the reader may give.
    ZipEntry entry = ReadZipEntry(bytes, "-sync.csv");
    if (!entry.found) {
        entry = ReadZipEntry(bytes, ".csv");
    }
    if (!entry.found) {
        FuzzCheck(!read.readable, "a zip without a file to read is refused");
    }
    CheckFuelioRead(read, entry.found ? LineCount(entry.bytes) : 0);
    return 0;
}
