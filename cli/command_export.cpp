#include "cli/commands.h"

#include <cstdio>

int RunExport(const CommandArgs&) {
    std::fputs("garagiona-cli: 'export' is not available yet\n", stderr);
    return 2;
}
