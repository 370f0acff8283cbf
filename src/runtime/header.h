// Field names from a header record: FIELDS and the lookup behind @name.
#pragma once

#include <cstdint>

#include "values/cell.h"

// In header mode (-H) the first record of each main-input file is its
// header and is not passed to the rules. Its fields, split as any record
// of the input mode is (CSV rules, or FS), are the field names: the name
// index maps each name to the number of the first field that has it, and
// FIELDS, when the program uses that name, is the array 1..n of the names
// in order. Both stay until the next file's header; a file without any
// record empties them.

// The header of a new file: names from [text, text + len). A FIELDS that
// the program uses as a scalar is fatal.
void header_set(const char* text, int32_t len);
// The number of the field named by the cell's text (the cell is converted
// with to_str), or 0 when no field has that name.
int32_t header_field(cell* name);
// Fatal: assignment to a name that is not in the header.
[[noreturn]] void header_unknown_name(cell* name);
