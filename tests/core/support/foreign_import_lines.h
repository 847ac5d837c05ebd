#pragma once

#include "exchange/foreign_import.h"

#include <string>
#include <vector>

// What a reader of another program's file gave, as lines a failure shows
// readably: an entry as "CATEGORY|Data|Descrizione|Importo|Km|Euro/Litro",
// a problem as "line: why".
std::string ForeignEntryLine(const ForeignEntry& entry);
std::vector<std::string> ForeignEntryLines(const ForeignImport& file);
std::vector<std::string> ForeignProblemLines(const ForeignImport& file);

// The bytes of a file in tests/data.
std::string TestDataBytes(const std::string& name);
