#include "cli/commands.h"

#include <cstdio>

int RunRewrite(const CommandArgs&) {
    std::fputs("garagiona-cli: 'rewrite' is not available yet\n", stderr);
    return 2;
}
