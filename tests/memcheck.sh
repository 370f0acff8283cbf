#!/bin/sh
# Runs a sample of the end-to-end case files with every awk process under
# valgrind's memcheck and fails on any invalid access, use of uninitialised
# memory or bad free it reports (leaks at exit are not counted: the tables
# live until the process ends). Case results themselves are not judged
# here (messages name valgrind's view of the program, and timeouts are
# tighter than valgrind's pace); the normal run judges them.
#
#   memcheck.sh E2E_RUNNER AWK [CASE_FILE...]
#
# Exit status: 0 clean, 1 errors found, 77 valgrind is not installed
# (tools/ensure-test-deps installs it).
set -u
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
runner=$(absolute "$1")
awk_bin=$(absolute "$2")
shift 2
here=$(cd "$(dirname "$0")" && pwd)
if [ $# -eq 0 ]; then
  for f in fields functions sub_gsub printf getline output records split strings match \
           conversions ranges files regressions gensub time; do
    set -- "$@" "$here/e2e/cases/$f.t"
  done
fi
if ! command -v valgrind >/dev/null 2>&1; then
  echo "memcheck: valgrind is not installed; skipped (tools/ensure-test-deps installs it)"
  exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/memcheck.XXXXXX")
trap '[ -n "${MEMCHECK_KEEP:-}" ] || rm -rf "$work"' EXIT
mkdir "$work/logs"
cat > "$work/awk" <<WRAP
#!/bin/sh
exec valgrind -q --error-exitcode=99 --leak-check=no --track-fds=no \
  --log-file="$work/logs/%p.log" "$awk_bin" "\$@"
WRAP
chmod +x "$work/awk"
# One runner per case file, several at a time.
printf '%s\n' "$@" | xargs -P "${MEMCHECK_JOBS:-$(nproc 2>/dev/null || echo 2)}" -I{} sh -c \
  '"$1" "$2" "$3" > "$4/$(basename "$3").out" 2>&1; true' sh "$runner" "$work/awk" {} "$work"
runs=$(ls "$work/logs" | wc -l)
bad=0
for log in "$work/logs"/*.log; do
  # Notes about huge allocations are no errors.
  grep -qv -e 'Warning: set address range perms' -e 'This could cause spurious value errors' -e '^==[0-9]*== *$' "$log" || continue
  bad=$((bad + 1))
  echo "memcheck: errors in $(basename "$log" .log):"
  sed 's/^/  /' "$log" | head -60
done
echo "memcheck: $runs awk processes checked, $bad with errors"
if [ "$runs" -lt 50 ]; then
  echo "memcheck: too few processes ran under valgrind; the sample did not run"
  exit 1
fi
[ "$bad" -eq 0 ]
