#include "cli/commands.h"

#include <cstdio>

int RunSummary(const CommandArgs&) {
    std::fputs("garagiona-cli: 'summary' is not available yet\n", stderr);
    return 2;
}
