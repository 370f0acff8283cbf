// PROCINFO: the array's start values and the elements the run reads.
#pragma once

#include <cstdint>

#include "values/cell.h"

// strftime's format when neither an argument nor PROCINFO["strftime"]
// gives one, and that element's start value.
constexpr const char* DEFAULT_TIME_FORMAT = "%a %b %e %H:%M:%S %Z %Y";

// Makes PROCINFO (global slot SLOT_PROCINFO) an array holding "version",
// "platform" ("posix"), "strftime" (strftime's default format), "FS", and
// the process's "pid", "ppid", "pgrpid", "uid", "euid", "gid" and "egid".
void procinfo_init();

// PROCINFO[key] := value (the array takes the cell as it is).
void procinfo_put(const char* key, cell value);

// PROCINFO[key] when the element exists (null otherwise, or when PROCINFO
// is no longer an array); never creates it.
cell* procinfo_get(const char* key, int32_t len);

// PROCINFO["FS"] names the field-splitting mode in force: "FS", "FPAT" or
// "FIELDWIDTHS". Called at start-up, and by OP_PROCINFO_FS, which the
// compiler puts before every PROCINFO element of a program: the mode is
// found lazily, so it is looked at when the program may read it.
void procinfo_field_mode(const char* mode);
