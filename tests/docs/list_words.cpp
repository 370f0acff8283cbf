// Prints the words the manual page must document, one a line, straight from
// the code list and the special variables' rows: "keyword WORD",
// "builtin WORD" and "special NAME".
#include <cstdio>

#include "values/specials.h"
#include "vm/codes.h"

int main() {
  for (int c = TK_FIRST_KEYWORD; c <= TK_LAST_KEYWORD; ++c) std::printf("keyword %s\n", code_text(c));
  for (int c = TK_FIRST_BUILTIN; c <= TK_LAST_BUILTIN; ++c) std::printf("builtin %s\n", code_text(c));
  for (int slot = 1; slot < SLOT_FIRST_USER; ++slot) std::printf("special %s\n", special_rows[slot].name);
  return 0;
}
