// The merge of another program's file into a register, on any bytes: a
// register built from the first part of the input, the rest read as a Fuelio
// backup or a LubeLogger export and merged into it. Nothing there before is
// lost: every entry still there, text for text, in its order, with only what
// the merge says it added besides; and the preview says what the merge does.
//
// The input: one byte, whose low bit chooses the reader (0 Fuelio, into the
// vehicle of its plate; 1 LubeLogger, into the register's first vehicle) and
// whose other bits count the register's bytes that follow; then the file.
// A register byte from 0xC0 starts a vehicle: bit 2 set, the blank row (no
// Targa, no Tipo); else its plate by bits 0 and 1: the file's own, two others
// or none. A byte below 0xC0 appends an entry to the last vehicle: its
// category the byte modulo 5, the text of each field one of two by the next
// bit; the byte after it says by its low five bits which of the five texts
// are set (none when the input ends there).
#include "exchange/foreign_merge.h"
#include "exchange/fuelio_backup.h"
#include "exchange/lubelogger_csv.h"
#include "support/fuzz_check.h"
#include "support/register_kept.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr std::array<std::array<const char16_t*, 2>, CRecSx::kFieldCount> kTexts = {{
    {u"05/03/2024", u"10/03/2024"},
    {u"Pieno", u"Tagliando"},
    {u"72,45", u"2,00"},
    {u"120500", u"150000"},
    {u"1,789", u"1,790"},
}};

VehicleArray RegisterOf(std::string_view layout, const std::u16string& filePlate) {
    const std::array<std::u16string, 4> plates = {filePlate, u"AB123CD", u"EF456GH", u""};
    VehicleArray vehicles;
    for (std::size_t at = 0; at < layout.size(); ++at) {
        const auto byte = static_cast<unsigned char>(layout[at]);
        if (byte >= 0xC0) {
            auto vehicle = std::make_unique<CRecDx>();
            if ((byte & 4U) == 0) {
                vehicle->SetText(CRecDx::Targa, plates[byte & 3U]);
                vehicle->SetText(CRecDx::Tipo, u"Auto");
            }
            vehicles.push_back(std::move(vehicle));
            continue;
        }
        if (vehicles.empty()) {
            vehicles.push_back(std::make_unique<CRecDx>());
        }
        const auto category = static_cast<Category>(byte % 5);
        const unsigned which = byte / 5 % 2;
        const unsigned set = ++at < layout.size() ? static_cast<unsigned char>(layout[at]) : 0U;
        CRecSx entry;
        for (int f = 0; f < CRecSx::kFieldCount; ++f) {
            if ((set >> f & 1U) != 0) {
                entry.SetText(f, kTexts[static_cast<std::size_t>(f)][which]);
            }
        }
        vehicles.back()->Entries(category).push_back(entry);
    }
    return vehicles;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool lubeLogger = (data[0] & 1U) != 0;
    const std::size_t layoutSize = std::min<std::size_t>(data[0] >> 1U, size - 1);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view layout = input.substr(1, layoutSize);
    const std::string_view file = input.substr(1 + layoutSize);

    const ForeignImport read = lubeLogger ? ReadLubeLoggerCsv(file) : ReadFuelioBackupFile(file);
    VehicleArray vehicles = RegisterOf(layout, read.plate);
    std::u16string plate;
    if (lubeLogger) {
        plate = vehicles.empty() ? u"ZZ999ZZ" : std::u16string(vehicles[0]->m_text[CRecDx::Targa]);
    }
    const RegisterCopy before = CopyOfRegister(vehicles);

    const ForeignMerge preview = PreviewForeignImport(vehicles, read, plate);
    FuzzCheck(WhatTheMergeLost(before, vehicles, ForeignMerge{}).empty(),
              "the preview changes nothing");
    const ForeignMerge merge = MergeForeignImport(vehicles, read, plate);
    const std::string lost = WhatTheMergeLost(before, vehicles, merge);
    if (!lost.empty()) {
        std::fprintf(stderr, "%s\n", lost.c_str());
    }
    FuzzCheck(lost.empty(), "nothing there before is lost, only what the merge says is added");
    FuzzCheck(preview.plate == merge.plate && preview.newVehicle == merge.newVehicle &&
                  preview.entries == merge.entries && preview.deadlines == merge.deadlines &&
                  preview.duplicates == merge.duplicates,
              "the preview says what the merge does");
    return 0;
}
