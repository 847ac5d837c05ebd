#pragma once

#include <string>
#include <vector>

// One function per garagiona-cli command. Each gets the arguments after the
// command name and returns the process exit status.
using CommandArgs = std::vector<std::string>;

int RunDump(const CommandArgs& args);
int RunRewrite(const CommandArgs& args);
int RunSummary(const CommandArgs& args);
int RunFuel(const CommandArgs& args);
int RunDeadlines(const CommandArgs& args);
int RunExport(const CommandArgs& args);
int RunImport(const CommandArgs& args);
int RunImportFrom(const CommandArgs& args);
int RunBackups(const CommandArgs& args);
int RunCalendar(const CommandArgs& args);
