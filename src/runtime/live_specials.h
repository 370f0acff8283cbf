// The special variables whose upkeep is paid only by programs that can see
// them: RT (set for each record), IGNORECASE (read by every match and
// comparison) and FPAT and FIELDWIDTHS (looked at before each split).
#pragma once

// Called for each special variable the program names, and for each one a
// command-line assignment sets: turns on the upkeep of those above. A
// program that never names one cannot tell it is not kept, since nothing
// else reads or writes it.
void special_named(int slot);
