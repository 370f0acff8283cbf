// PROCINFO: the array's start values and the elements the run reads.
#include "runtime/procinfo.h"

#include <cstring>
#include <unistd.h>

#include "values/assoc.h"
#include "values/globals.h"

// Keeps PROCINFO's elements in the map of its global cell, keyed by text. procinfo_init must make
// the cell an array first, since procinfo_put inserts into the map without looking at the flags.
void procinfo_put(const char* key, cell value) {
  cell* p = global_cell(SLOT_PROCINFO);
  assoc_entry* e = assoc_insert_bytes(p->map, key, (int32_t)std::strlen(key));
  // The key may already have an entry, so its old value is released before the new cell replaces
  // it.
  cell_release(&e->value);
  e->value = value;
}

cell* procinfo_get(const char* key, int32_t len) {
  const cell* p = global_cell(SLOT_PROCINFO);
  // Without a map flag the cell's map pointer must not be followed, so nothing is found.
  if (!(p->flags & CELL_MAP_MASK)) return nullptr;
  return assoc_lookup_bytes(p->map, key, len);
}

void procinfo_field_mode(const char* mode) { procinfo_put("FS", cell_from_text(mode)); }

void procinfo_init() {
  cell* p = global_cell(SLOT_PROCINFO);
  cell_release(p);
  *p = zero_cell;
  cell_make_array(p);
  p->flags = CELL_ARRAY;
  procinfo_put("version", cell_from_text(AWK_VERSION));
  procinfo_put("platform", cell_from_text("posix"));
  procinfo_put("strftime", cell_from_text(DEFAULT_TIME_FORMAT));
  procinfo_field_mode("FS");
  procinfo_put("pid", cell_number((double)getpid()));
  procinfo_put("ppid", cell_number((double)getppid()));
  procinfo_put("pgrpid", cell_number((double)getpgrp()));
  procinfo_put("uid", cell_number((double)getuid()));
  procinfo_put("euid", cell_number((double)geteuid()));
  procinfo_put("gid", cell_number((double)getgid()));
  procinfo_put("egid", cell_number((double)getegid()));
}
