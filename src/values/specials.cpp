// The special variables' rows by slot, for the compiler's names and the
// tests.
#include "values/specials.h"

namespace {

constexpr bool SPECIAL_IS_SCALAR = false;
constexpr bool SPECIAL_IS_ARRAY = true;

}  // namespace

const special_row special_rows[SLOT_FIRST_USER] = {
    {"", false, 0},
#define AWK_SPECIAL_ROW(name, kind, start, value, flags) {#name, SPECIAL_IS_##kind, flags},
    AWK_SPECIALS(AWK_SPECIAL_ROW)
#undef AWK_SPECIAL_ROW
};
