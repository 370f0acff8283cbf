// --sandbox: the operands the ARGV walk may open and the refusals.
#include "runtime/sandbox.h"

#include <cstdlib>
#include <cstring>

#include "base/diag.h"
#include "base/mem.h"

// Keeps the command line's operands as a sorted pointer array, so that a later check finds a name
// by binary search, and reports whatever is refused.
bool sandbox_mode = false;

namespace {

// The command line's operands, sorted for bsearch.
const char** operands = nullptr;
size_t operand_count = 0;

int compare_texts(const void* a, const void* b) {
  return std::strcmp(*static_cast<const char* const*>(a), *static_cast<const char* const*>(b));
}

}  // namespace

void sandbox_note_operands(int first, int argc, char** argv) {
  // With first 2 and argc 5 this gives 3, for argv[2] to argv[4]; first at or past argc gives 0.
  operand_count = first < argc ? (size_t)(argc - first) : 0;
  operands = static_cast<const char**>(xmalloc((operand_count + 1) * sizeof(const char*)));
  for (size_t i = 0; i < operand_count; ++i) operands[i] = argv[first + (int)i];
  std::qsort(operands, operand_count, sizeof(const char*), compare_texts);
}

void sandbox_check_operand(const char* name) {
  // bsearch hands compare_texts pointers to elements, hence &name. Texts must match byte for byte:
  // "./a" is not "a".
  if (operands && std::bsearch(&name, operands, operand_count, sizeof(const char*), compare_texts))
    return;
  report("$cannot add a new file (%s) to ARGV in sandbox mode\n", name);
}

void sandbox_refuse(const char* what) {
  report("$%s not allowed in sandbox mode\n", what);
  // Keeps the noreturn promise should report come back.
  std::abort();
}
