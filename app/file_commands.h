#pragma once

// garagiona --grafico PLATE OUT.png|.svg|.pdf and garagiona --stampa PLATE
// OUT.pdf: no window. Read the register from the folder of the user's files
// (nothing is written there, the lock is not taken) and write, for the
// vehicle whose Targa is PLATE, its three charts as one picture or the PDF of
// its expense summary. OUT is the only file opened for writing. Return the
// exit status: 0 done, 1 the register or OUT failed, 2 bad arguments or no
// such vehicle.
int RunFileCommand(int& argc, char** argv);
