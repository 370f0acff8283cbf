#!/bin/sh
# Checks that every project #include under SRC points to its own layer or a
# lower one. The layers, lowest first: base values runtime vm compiler
# driver. Prints each offending include with the rule and exits 1; exits 0
# when all includes look down.
# Usage: check_layers.sh SRC
set -u
src=${1:?usage: check_layers.sh SRC}
layers="base values runtime vm compiler driver"

rank() {
  r=0
  for l in $layers; do
    [ "$l" = "$1" ] && { echo $r; return; }
    r=$((r + 1))
  done
  echo -1
}

bad=0
files=$(cd "$src" && find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)
[ -n "$files" ] || { echo "check_layers: no sources under $src" >&2; exit 2; }
for f in $files; do
  from=${f%%/*}
  rf=$(rank "$from")
  if [ "$rf" -lt 0 ]; then
    echo "$f: folder '$from' is not a layer (layers, lowest first: $layers)"
    bad=1
    continue
  fi
  # Lines of the form #include "layer/file.h", with their line numbers.
  grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$src/$f" |
    sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1 \2/' >"${TMPDIR:-/tmp}/layers.$$"
  while read -r line target; do
    to=${target%%/*}
    [ "$to" = "$target" ] && to=$from
    rt=$(rank "$to")
    if [ "$rt" -lt 0 ]; then
      echo "$f:$line: #include \"$target\": '$to' is not a layer (layers, lowest first: $layers)"
      bad=1
    elif [ "$rt" -gt "$rf" ]; then
      echo "$f:$line: #include \"$target\": $from may include only its own layer or a lower one (layers, lowest first: $layers)"
      bad=1
    fi
  done <"${TMPDIR:-/tmp}/layers.$$"
  rm -f "${TMPDIR:-/tmp}/layers.$$"
done
exit $bad
