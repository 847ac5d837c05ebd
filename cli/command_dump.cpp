#include "cli/commands.h"

#include <cstdio>

int RunDump(const CommandArgs&) {
    std::fputs("garagiona-cli: 'dump' is not available yet\n", stderr);
    return 2;
}
