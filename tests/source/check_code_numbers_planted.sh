#!/bin/sh
# The code-number check must notice a code named by its number: plant a
# case label and a comparison in a copy of the sources and expect a failure
# that names both.
set -u
here=$(dirname "$0")
src=${1:?usage: check_code_numbers_planted.sh SRC}
tmp=$(mktemp -d) || exit 2
trap 'rm -rf "$tmp"' EXIT
cp -R "$src" "$tmp/src"
printf 'int f(int op) {\n  switch (op) {\n    case 70: return 1;\n  }\n  return op == 79;\n}\n' >>"$tmp/src/vm/builtins.cpp"
out=$(sh "$here/check_code_numbers.sh" "$tmp/src")
status=$?
if [ $status -ne 1 ]; then
  echo "code-number check exited $status on planted numbers (expected 1)"
  exit 1
fi
case "$out" in
  *'vm/builtins.cpp:'*'case 70:'*'vm/builtins.cpp:'*'op == 79'*) ;;
  *) echo "code-number check did not name both planted lines:"; echo "$out"; exit 1 ;;
esac
exit 0
