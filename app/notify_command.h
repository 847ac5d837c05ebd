#pragma once

// garagiona --notifica [DAYS]: no window. Reads the register without writing
// anything (the lock of the program's folder is not taken, so it works while
// the program is open) and, when deadlines are due within DAYS days (30 when
// not given) or within 1.000 km, sends one desktop notification listing them,
// whose action starts the program. Returns the exit status.
int RunNotifyCommand(int& argc, char** argv);
