// Turning on the upkeep of the special variables a program names.
#include "runtime/live_specials.h"

#include "runtime/field_modes.h"
#include "runtime/fields.h"
#include "runtime/input.h"
#include "values/case_fold.h"
#include "values/globals.h"

// Maps a special variable's slot to the global flags that turn on its upkeep; flags are only set
// here, so naming a variable twice changes nothing, and other slots are ignored.
void special_named(int slot) {
  switch (slot) {
    case SLOT_RT:
      rt_live = true;
      record_hooks = true;
      break;
    case SLOT_IGNORECASE:
      ignore_case_live = true;
      split_hooks = record_hooks = true;
      break;
    case SLOT_FPAT:
    case SLOT_FIELDWIDTHS:
      field_modes_live = true;
      split_hooks = record_hooks = true;
      break;
    default: break;
  }
}
