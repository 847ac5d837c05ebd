#include "cli/commands.h"

#include <cstdio>

int RunImport(const CommandArgs&) {
    std::fputs("garagiona-cli: 'import' is not available yet\n", stderr);
    return 2;
}
