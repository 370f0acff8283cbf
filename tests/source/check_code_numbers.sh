#!/bin/sh
# Checks that no code is named by its number outside vm/codes.h, where the
# numbers come from the rows' order: in the layers that know the codes (vm,
# compiler, driver) no `case N:` label, and no comparison of a code-holding
# expression (op, opcode, code, tok, prev_tok, builtin_code, next, jump,
# redir, ip[-1], *ip, *self, compiled_at(...), code_as_compiled(...)) with a
# number. Prints each offending line and exits 1; exits 0 when none is found.
# Usage: check_code_numbers.sh SRC
set -u
src=${1:?usage: check_code_numbers.sh SRC}
[ -f "$src/vm/codes.h" ] || { echo "check_code_numbers: no vm/codes.h under $src" >&2; exit 2; }
files=$(cd "$src" && find vm compiler driver -name '*.h' -o -name '*.cpp' | grep -v '^vm/codes\.h$' | sort)
holder='(\b(op|opcode|code|tok|prev_tok|builtin_code|next|jump|redir)|ip\[-1\]|\*ip|\*self|(compiled_at|code_as_compiled)\([^()]*\))'
bad=0
for f in $files; do
  hits=$(cd "$src" && grep -nE "case +-?[0-9]+ *:|$holder *(==|!=|<=|>=|<|>) *-?[0-9]|[^A-Za-z0-9_.] *-?[0-9]+ *(==|!=) *$holder" "$f")
  if [ -n "$hits" ]; then
    printf '%s\n' "$hits" | sed "s|^|$f:|; s|\$|  <- a code named by its number: use its TK_/OP_ name|"
    bad=1
  fi
done
exit $bad
