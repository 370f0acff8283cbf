#!/bin/sh
# Runs the two local commands of README.md's "Big inputs" section (its first
# two sh blocks: a per-line job and an aggregation, each over GNU parallel
# --pipepart) on a generated file, with AWK as the awk on PATH, and checks
# that they give what one awk run over the whole file gives: the same lines
# in the same order, and the same sums (sorted, since for-in order differs
# between the two ways). Four job slots make four blocks on any machine,
# and the test checks that the blocks together hold every record once.
#
# Usage: check_big_inputs.sh SOURCE_DIR AWK
# Exits 0 when both match, 1 when one does not, 77 (skip) when GNU parallel
# is not installed (tools/ensure-test-deps installs it).
set -u
src=$1
awk_bin=$2
LC_ALL=C
export LC_ALL

if ! command -v parallel >/dev/null 2>&1; then
  echo "SKIP: GNU parallel is not installed (tools/ensure-test-deps installs it)"
  exit 77
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/bin" "$tmp/run"
ln -s "$awk_bin" "$tmp/bin/awk"
PATH="$tmp/bin:$PATH"
PARALLEL="-j4"
export PATH PARALLEL
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The sh blocks of the section, block1.sh and block2.sh.
awk -v dir="$tmp" '
  /^## / { in_section = ($0 == "## Big inputs") }
  in_section && /^```sh$/ { ++n; in_block = 1; next }
  in_block && /^```$/ { in_block = 0; next }
  in_block && n <= 2 { print > (dir "/block" n ".sh") }
' "$src/README.md"
for n in 1 2; do
  [ -s "$tmp/block$n.sh" ] || fail "README.md has no sh block $n in its \"Big inputs\" section"
done
[ "$failures" -eq 0 ] || exit 1

# 200000 lines: a key of 101 values, a signed integer, a small integer.
cd "$tmp/run" || exit 1
awk 'BEGIN { for (i = 1; i <= 200000; i++) print "k" (i * 7919 % 101), i * 31337 % 2001 - 1000, i % 977 }' >big.txt

parallel --pipepart -a big.txt --block -1 -q awk 'END { print NR }' >counts.txt
blocks=$(awk 'END { print NR }' counts.txt)
records=$(awk '{ n += $1 } END { print n }' counts.txt)
[ "$blocks" -ge 2 ] || fail "the file was not cut into blocks ($blocks)"
[ "$records" = 200000 ] || fail "the blocks hold $records records, not 200000"

if ! sh "$tmp/block1.sh"; then
  fail "the per-line command failed:"
  cat "$tmp/block1.sh"
fi
awk '$3 > 100 { print $1, $3 }' big.txt >selected.one
if ! cmp -s selected.one selected.txt; then
  fail "the per-line command over blocks differs from one awk run (one run: $(wc -l <selected.one) lines, blocks: $(wc -l <selected.txt 2>/dev/null) lines)"
  diff selected.one selected.txt | head -5
fi

if ! sh "$tmp/block2.sh"; then
  fail "the aggregation failed:"
  cat "$tmp/block2.sh"
fi
awk '{ s[$1] += $2; n[$1]++ } END { for (k in s) print k, s[k], n[k], s[k] / n[k] }' big.txt | sort >sums.one
sort sums.txt >sums.sorted
if ! cmp -s sums.one sums.sorted; then
  fail "the aggregation over blocks differs from one awk run:"
  diff sums.one sums.sorted | head -5
fi
[ "$(wc -l <sums.one)" = 101 ] || fail "one awk run found $(wc -l <sums.one) keys, not 101"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) of the big-input commands failed"
  exit 1
fi
echo "README.md big inputs: $blocks blocks, per-line job and aggregation equal to one awk run"
