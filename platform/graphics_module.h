#pragma once

#include <QStringList>

struct GraphicsFunctions;

// The file of the graphics module (platform/graphics_functions.h).
inline constexpr char kGraphicsModuleFile[] = "libgaragiona-graphics.so";

// Where the program looks for the module, in this order: the executable's
// own folder (a build, or the install in ~/.local, which keeps both in
// share/garagiona), ../lib/garagiona beside that folder (a system package:
// /usr/bin/garagiona and /usr/lib/garagiona) and, in a build that is not a
// system package, the build folder, so that a copy of the program run from
// elsewhere (as the tests run it) still finds the module it was built with.
QStringList GraphicsModuleFolders();

// The functions of the module in the first of `folders` that holds its file,
// loaded the first time and only looked up afterwards: the module is never
// unloaded, as the classes of the windows it made must outlive them. Throws
// GaragionaError "Impossibile caricare il modulo dei grafici e della stampa
// (...)." when no folder holds it (the file's name and the system's reason),
// when it cannot be loaded (the loader's reason, e.g. a Qt library that is
// not installed) and when it is not a module of this program's version.
const GraphicsFunctions& LoadGraphicsModule(const QStringList& folders = GraphicsModuleFolders());
