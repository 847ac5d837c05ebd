#pragma once

#include "records/rec_dx.h"

#include <QString>

// Writes the three charts of a vehicle as one picture; the file's ending
// picks the form: .png, .svg or .pdf. Opens no other file. Throws
// GaragionaError with the message for the user when the ending is another
// one or the file cannot be written.
void WriteChartsPicture(const CRecDx& vehicle, const QString& path);
