#pragma once

#include "records/rec_dx.h"

#include <QString>

// Writes the three charts of a vehicle as one picture under the title
// "GARAGIONA: grafici - <Targa> - <Tipo>" (also the file's own title); the
// file's ending picks the form: .png, .svg or .pdf. The picture is saved
// whole or not at all (platform/output_file.h). Throws GaragionaError with the
// message for the user when the ending is another one or the file cannot be
// written.
void WriteChartsPicture(const CRecDx& vehicle, const QString& path);
