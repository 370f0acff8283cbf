#!/bin/sh
# Runs the shell examples of README.md that show their output and compares.
# In a ```sh block, a group of command lines followed by lines beginning
# with "# " is one example: the commands run through sh, and their output
# must be those lines without the "# ". Groups without such lines (install
# steps, the quick start) are not run.
#
# Usage: check_readme.sh SOURCE_DIR AWK
# The commands run in a scratch directory where build/awk is AWK.
set -u
src=$1
awk_bin=$2
LC_ALL=C
export LC_ALL

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/run" "$tmp/run/build"
ln -s "$awk_bin" "$tmp/run/build/awk"
failures=0
examples=0

# check_example: run $tmp/cmd in the scratch directory, compare with $tmp/want.
check_example() {
  examples=$((examples + 1))
  (cd "$tmp/run" && sh "$tmp/cmd") >"$tmp/got" 2>&1
  if ! cmp -s "$tmp/want" "$tmp/got"; then
    failures=$((failures + 1))
    echo "FAIL: README.md example ending at line $line_no:"
    sed 's/^/    /' "$tmp/cmd"
    diff -u "$tmp/want" "$tmp/got" | sed 's/^/  /'
  fi
}

in_block=0
state=none
line_no=0
: >"$tmp/cmd"
: >"$tmp/want"
while IFS= read -r line || [ -n "$line" ]; do
  line_no=$((line_no + 1))
  if [ "$in_block" = 0 ]; then
    [ "$line" = '```sh' ] && in_block=1 && state=none
    continue
  fi
  case $line in
    '```' | '')
      [ "$state" = output ] && check_example
      state=none
      [ "$line" = '```' ] && in_block=0
      ;;
    '# '* | '#')
      if [ "$state" = commands ] || [ "$state" = output ]; then
        state=output
        printf '%s\n' "${line#\#}" | sed 's/^ //' >>"$tmp/want"
      fi
      ;;
    *)
      [ "$state" = output ] && check_example
      if [ "$state" != commands ]; then
        : >"$tmp/cmd"
        : >"$tmp/want"
      fi
      state=commands
      printf '%s\n' "$line" >>"$tmp/cmd"
      ;;
  esac
done <"$src/README.md"

if [ "$examples" -eq 0 ]; then
  echo "FAIL: no example with output found in README.md"
  exit 1
fi
if [ "$failures" -ne 0 ]; then
  echo "$failures README.md example(s) failed"
  exit 1
fi
echo "README.md: every example gives the output shown"
