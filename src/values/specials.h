// The special variables: one row each, from which their slots, their count,
// the compiler's names and kinds and their start-up values all come.
#pragma once

#include <cstdint>

// X(name, kind, start, value, flags), in slot order: the first row is
// global cell 1 (SLOT_ARGC), and user globals follow the last.
//   kind   SCALAR or ARRAY: how the compiler types the name
//   start  how the driver sets it before the -v assignments: NUMBER or
//          STRING gives it value; DRIVER marks the ones it builds from the
//          command line and the environment (value unused)
//   flags  SPECIAL_GAWK: a variable only gawk has, which --posix would make
//          an ordinary name again
// clang-format off
#define AWK_SPECIALS(X) \
  X(ARGC,     SCALAR, DRIVER, 0,      0) \
  X(ARGV,     ARRAY,  DRIVER, 0,      0) \
  X(CONVFMT,  SCALAR, STRING, "%.6g", 0) \
  X(ENVIRON,  ARRAY,  DRIVER, 0,      0) \
  X(FIELDWIDTHS, SCALAR, STRING, "", SPECIAL_GAWK) \
  X(FILENAME, SCALAR, STRING, "",     0) \
  X(FNR,      SCALAR, NUMBER, 0,      0) \
  X(FPAT,     SCALAR, STRING, "[^[:space:]]+", SPECIAL_GAWK) \
  X(FS,       SCALAR, DRIVER, 0,      0) \
  X(IGNORECASE, SCALAR, NUMBER, 0,    SPECIAL_GAWK) \
  X(NF,       SCALAR, NUMBER, 0,      0) \
  X(NR,       SCALAR, NUMBER, 0,      0) \
  X(OFMT,     SCALAR, STRING, "%.6g", 0) \
  X(OFS,      SCALAR, STRING, " ",    0) \
  X(ORS,      SCALAR, STRING, "\n",   0) \
  X(RLENGTH,  SCALAR, NUMBER, 0,      0) \
  X(RS,       SCALAR, STRING, "\n",   0) \
  X(RSTART,   SCALAR, NUMBER, 0,      0) \
  X(RT,       SCALAR, STRING, "",     SPECIAL_GAWK) \
  X(SUBSEP,   SCALAR, STRING, "\034", 0) \
  X(ARGIND,   SCALAR, NUMBER, 0,      SPECIAL_GAWK) \
  X(ERRNO,    SCALAR, STRING, "",     SPECIAL_GAWK) \
  X(PROCINFO, ARRAY,  DRIVER, 0,      SPECIAL_GAWK)
// clang-format on

constexpr uint32_t SPECIAL_GAWK = 1;

// SLOT_ARGC ... SLOT_SUBSEP: the global cell of each.
enum special_slot : int {
  SLOT_NONE = 0,
#define AWK_SPECIAL_SLOT(name, ...) SLOT_##name,
  AWK_SPECIALS(AWK_SPECIAL_SLOT)
#undef AWK_SPECIAL_SLOT
  SLOT_FIRST_USER
};
constexpr int SPECIAL_COUNT = SLOT_FIRST_USER - 1;

struct special_row {
  const char* name;
  bool array;
  uint32_t flags;
};
// Indexed by slot; entry 0 is unused.
extern const special_row special_rows[SLOT_FIRST_USER];
