#pragma once

#include "exchange/foreign_import.h"

#include <cstddef>

// The promises of a Fuelio backup read, for the fuzz targets of the reader
// and of the file as handed over (CSV or zip): a refusal says why and gives
// nothing else; a file read gives at most three entries and one problem per
// line of the `lines` the backup has, problems in line order, plate and Tipo
// as tidy text, and entries in the forms the entry form leaves. No reason
// holds a control character: what it quotes of the file is made visible.
// Aborts (FuzzCheck) on the first promise broken.
void CheckFuelioRead(const ForeignImport& read, std::size_t lines);
