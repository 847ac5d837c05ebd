#include "exchange/foreign_kind.h"

#include "exchange/drivvo_csv.h"
#include "exchange/fuelio_backup.h"
#include "exchange/lubelogger_csv.h"
#include "exchange/zip_entry.h"

#include <algorithm>
#include <string>

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto isEdge = [](char c) { return c == ' ' || c == '\t' || c == '"'; };
    while (!text.empty() && isEdge(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isEdge(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool SameName(std::string_view column, std::string_view name) {
    if (column.size() != name.size()) {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c =
            column[i] >= 'A' && column[i] <= 'Z' ? static_cast<char>(column[i] + 32) : column[i];
        if (c != name[i]) {
            return false;
        }
    }
    return true;
}

// Whether the first line that is not blank names LubeLogger's columns.
bool HasLubeLoggerHeader(std::string_view bytes) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    std::string_view line;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find_first_of("\r\n");
        line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!Trimmed(line).empty()) {
            break;
        }
    }
    bool date = false;
    bool costOrOdometer = false;
    for (std::size_t start = 0; start <= line.size();) {
        const std::size_t comma = std::min(line.find(',', start), line.size());
        const std::string_view column = Trimmed(line.substr(start, comma - start));
        date = date || SameName(column, "date");
        costOrOdometer = costOrOdometer || SameName(column, "cost") || SameName(column, "odometer");
        start = comma + 1;
    }
    return date && costOrOdometer;
}

// Whether a line opens one of Drivvo's sections (quoted or not).
bool HasDrivvoSection(std::string_view bytes) {
    for (const std::string_view name : {"##Refuelling", "##Expense", "##Service"}) {
        for (std::size_t at = bytes.find(name); at != std::string_view::npos;
             at = bytes.find(name, at + 1)) {
            std::size_t start = at;
            if (start > 0 && bytes[start - 1] == '"') {
                --start;
            }
            if (start == 0 || bytes[start - 1] == '\n' || bytes[start - 1] == '\r' ||
                (start == 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF")) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

ForeignKind RecogniseForeignKind(std::string_view bytes) {
    if (LooksLikeZip(bytes) || bytes.find("## Vehicle") != std::string_view::npos) {
        return ForeignKind::Fuelio;
    }
    if (HasDrivvoSection(bytes)) {
        return ForeignKind::Drivvo;
    }
    if (HasLubeLoggerHeader(bytes)) {
        return ForeignKind::LubeLogger;
    }
    return ForeignKind::Unknown;
}

ForeignImport ReadForeignImport(std::string_view bytes, ForeignKind* kind) {
    const ForeignKind recognised = RecogniseForeignKind(bytes);
    if (kind != nullptr) {
        *kind = recognised;
    }
    switch (recognised) {
    case ForeignKind::Fuelio:
        return ReadFuelioBackupFile(bytes);
    case ForeignKind::LubeLogger:
        return ReadLubeLoggerCsv(bytes);
    case ForeignKind::Drivvo:
        return ReadDrivvoCsv(bytes);
    case ForeignKind::Unknown:
        break;
    }
    ForeignImport refused;
    refused.readable = false;
    refused.refusal = std::string(kNotAKnownProgramFile);
    return refused;
}
