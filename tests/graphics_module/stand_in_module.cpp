// Modules the program must refuse (tests/ui/test_graphics_module.cpp): built
// as one of another version, or with GARAGIONA_STAND_IN_WITHOUT_ENTRY as one
// that exports no table at all.

#include "platform/graphics_functions.h"

#include <QtGlobal>

#ifdef GARAGIONA_STAND_IN_WITHOUT_ENTRY

extern "C" Q_DECL_EXPORT int garagiona_stand_in() {
    return 0;
}

#else

namespace {

constexpr GraphicsFunctions kFunctions{GraphicsFunctions::kVersion + 1, nullptr, nullptr, nullptr,
                                       nullptr};

} // namespace

extern "C" Q_DECL_EXPORT const GraphicsFunctions* garagiona_graphics_functions() {
    return &kFunctions;
}

#endif
