#!/bin/sh
# The layer check must notice an upward include: plant one in a copy of the
# sources and expect a failure that names it.
set -u
here=$(dirname "$0")
src=${1:?usage: check_planted.sh SRC}
tmp=$(mktemp -d) || exit 2
trap 'rm -rf "$tmp"' EXIT
cp -R "$src" "$tmp/src"
echo '#include "compiler/symtab.h"' >>"$tmp/src/runtime/fields.cpp"
out=$(sh "$here/check_layers.sh" "$tmp/src")
status=$?
if [ $status -ne 1 ]; then
  echo "layer check exited $status on a planted upward include (expected 1)"
  exit 1
fi
case "$out" in
  *'runtime/fields.cpp:'*'#include "compiler/symtab.h": runtime may include only its own layer or a lower one'*) ;;
  *) echo "layer check did not name the planted include:"; echo "$out"; exit 1 ;;
esac
exit 0
