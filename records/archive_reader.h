#pragma once

#include "records/rec_dx.h"

#include <string>
#include <string_view>

// Reads the register from the bytes of a data file, replacing `vehicles`.
// Every vehicle read gets its trailing blank entries (EnsureBlankEntry for the
// five categories); the trailing blank vehicle is not added here.
//
// The bytes are treated as hostile: no count or length makes it allocate more
// than what is left of `bytes` can hold, and the two fixed levels (vehicles,
// then entries) bound the nesting. On malformed bytes it throws GaragionaError
// with the text of the cause, `fileName` standing for %1:
//   cut short                       "Tentativo di accedere a un file senza nome oltre la fine."
//   unknown, long or cut class name,
//   or a record of the wrong class  "%1 conteneva un oggetto imprevisto."
//   schema other than 1             "%1 contiene uno schema non corretto."
//   object tag (null or back-reference), bad class index, or more than
//   0x3FFFFFFD indices              "Formato di %1 non valido."
//   count or length beyond what memory could hold
//                                   "Memoria insufficiente." (ErrorIcon::Exclamation)
// `vehicles` then holds the vehicles read completely, and nothing else.
// Bytes after the last vehicle are ignored.
void ReadArchive(std::string_view bytes, const std::string& fileName, VehicleArray& vehicles);
