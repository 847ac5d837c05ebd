#include "cli/commands.h"

#include <cstdio>

int RunDeadlines(const CommandArgs&) {
    std::fputs("garagiona-cli: 'deadlines' is not available yet\n", stderr);
    return 2;
}
