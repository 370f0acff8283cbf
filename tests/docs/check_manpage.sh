#!/bin/sh
# Checks the manual page awk.1: it is plain ASCII roff that groff renders
# without a warning, its synopsis is the program's own usage text, and it
# names every option, keyword, builtin function and special variable that
# the sources define (LIST_WORDS prints those from the tables).
#
# Usage: check_manpage.sh SOURCE_DIR AWK LIST_WORDS
# Exits 0 when every check passes, 1 when one fails, 77 (skip) when groff
# is not installed.
set -u
src=$1
awk_bin=$2
list_words=$3
page=$src/awk.1
LC_ALL=C
export LC_ALL

if ! command -v groff >/dev/null 2>&1; then
  echo "SKIP: groff is not installed, so the manual page cannot be rendered (Debian: apt-get install groff-base)"
  exit 77
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# groff reads its input as Latin-1, so any byte above 127 renders as the
# wrong character; special characters are written as escapes instead.
if grep -n '[^ -~	]' "$page" >"$tmp/bytes"; then
  fail "awk.1 holds bytes that are not printable ASCII (use roff escapes such as \\('e):"
  cat "$tmp/bytes"
fi

if ! groff -ww -man -Tutf8 "$page" >/dev/null 2>"$tmp/warnings"; then
  fail "groff failed on awk.1"
fi
if [ -s "$tmp/warnings" ]; then
  fail "groff -ww warns about awk.1:"
  cat "$tmp/warnings"
fi

# Plain text without overstriking, for the content checks.
groff -man -Tutf8 -P-c -P-b -P-u "$page" >"$tmp/page.txt" 2>/dev/null
# Text of one section: from its heading up to the next heading.
section() {
  sed -n "/^$1\$/,/^[A-Z][A-Z ]*\$/p" "$tmp/page.txt" | sed '1d;$d'
}

# The synopsis shows the forms of the usage text that the program prints
# when it is run without a program, compared with blanks squeezed.
"$awk_bin" >/dev/null 2>"$tmp/usage"
sed -n '/^Usage:$/,/^also:$/p' "$tmp/usage" | sed '1d;$d' | grep -v '^or:$' |
  sed -e ':a' -e '$!N' -e 's/\n  */ /' -e 'ta' -e 'P' -e 'D' | tr -s ' ' >"$tmp/forms"
if [ ! -s "$tmp/forms" ]; then
  fail "no usage forms found in the output of '$awk_bin' without arguments"
fi
section SYNOPSIS | tr '\n' ' ' | tr -s ' ' >"$tmp/synopsis"
while IFS= read -r form; do
  grep -qF -- "$form" "$tmp/synopsis" || fail "SYNOPSIS lacks the usage form: $form"
done <"$tmp/forms"

# Every option letter of the getopt string, and every long option of the
# table beside it, has its entry in OPTIONS ("-k, --csv" serves both).
optstring=$(sed -n 's/.*getopt_long([^"]*"\([^"]*\)".*/\1/p' "$src/src/driver/options.cpp")
if [ -z "$optstring" ]; then
  fail "no getopt_long option string found in src/driver/options.cpp"
fi
section OPTIONS >"$tmp/options"
for letter in $(printf '%s' "$optstring" | tr -d ':+' | sed 's/./& /g'); do
  grep -qE -- "^ +-$letter([ ,]|\$)" "$tmp/options" || fail "OPTIONS has no entry for -$letter"
done
sed -n '/long_options\[\] = {/,/};/p' "$src/src/driver/options.cpp" | grep -o '{"[a-z-]*"' | tr -d '{"' >"$tmp/long"
[ -s "$tmp/long" ] || fail "no long options found in src/driver/options.cpp"
while read -r name; do
  grep -qE -- "(^ +|, )--$name([ ,]|\$)" "$tmp/options" || fail "OPTIONS has no entry for --$name"
done <"$tmp/long"

# Every command of an example block that runs awk compiles: it is run with
# -c after the program name (a quoted program may go on over lines).
sed -n '/^\.EX$/,/^\.EE$/p' "$page" | sed '/^\.E[XE]$/d' |
  sed -e 's/\\-/-/g' -e 's/\\(aq/'"'"'/g' -e 's/\\(dq/"/g' -e 's/\\('"'"'e/e/g' -e 's/\\e/\\/g' \
    -e 's/\\&//g' >"$tmp/ex_lines"
mkdir "$tmp/ex"
awk_abs=$(cd "$(dirname "$awk_bin")" && pwd)/$(basename "$awk_bin")
: >"$tmp/ex_cmds"
cmd=
while IFS= read -r line; do
  if [ -z "$cmd" ]; then
    case $line in
      'awk '*) cmd=$line ;;
      *) continue ;;
    esac
  else
    cmd="$cmd
$line"
  fi
  # The command is whole when its single quotes are balanced.
  quotes=$(printf '%s' "$cmd" | tr -cd "'" | wc -c)
  if [ $((quotes % 2)) -eq 0 ]; then
    printf '%s\n' "$cmd" >>"$tmp/ex_cmds"
    (cd "$tmp/ex" && awk() { "$awk_abs" -c "$@"; } && eval "$cmd") </dev/null >"$tmp/ex_out" 2>&1 ||
      { fail "example does not compile with -c: $cmd"; cat "$tmp/ex_out"; }
    cmd=
  fi
done <"$tmp/ex_lines"
grep -q -- '--csv' "$tmp/ex_cmds" || fail "no CSV example was found to compile"

# The words come from the code list and the special variables' rows, as
# list_words prints them. Keywords appear as words; builtin functions as
# calls, name followed by an opening parenthesis; special variables each
# with its entry under "Special variables".
"$list_words" >"$tmp/words" || fail "list_words failed"
for kind in keyword builtin special; do
  grep -q "^$kind " "$tmp/words" || fail "list_words printed no $kind"
done
sed -n '/^   Special variables$/,/^   [A-Z]/p' "$tmp/page.txt" >"$tmp/specials_section"
while read -r kind word; do
  case $kind in
    builtin)
      grep -qE "(^|[^A-Za-z0-9_])$word\\(" "$tmp/page.txt" || fail "builtin $word() is not documented" ;;
    keyword)
      grep -qw -- "$word" "$tmp/page.txt" || fail "keyword $word is not documented" ;;
    special)
      grep -qE "^ +$word( |\$)" "$tmp/specials_section" || fail "special variable $word has no entry" ;;
  esac
done <"$tmp/words"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) of awk.1 failed"
  exit 1
fi
echo "awk.1: renders cleanly; synopsis, options, keywords, builtins and special variables all present; examples compile"
