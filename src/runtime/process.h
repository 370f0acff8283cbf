// Commands run by system() and the exit status reported for them and for pipes.
#pragma once

// A command's status as the program sees it: the exit code 0..255 for a
// normal exit, 256 plus the signal number when a signal ended it, -1 when the
// status is -1 (the command could not be run or waited for) or is neither.
int wait_status_result(int status);

// The system builtin: writes out standard output and standard error, runs
// the command through the shell and returns its status as wait_status_result
// gives it.
int run_system(const char* cmd);
