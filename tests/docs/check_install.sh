#!/bin/sh
# Checks `make install` and `make uninstall` in temporary DESTDIRs: the
# default PREFIX /usr/local and a chosen one, the files and their modes,
# the installed program running, and uninstall removing exactly the files.
#
# Usage: check_install.sh SOURCE_DIR BUILD_DIR
# BUILD_DIR is the build whose awk is installed (the Makefile's BUILD).
set -u
src=$1
build=$2
LC_ALL=C
export LC_ALL
# This runs under ctest, possibly under an outer make: the inner make must
# not try to join that make's job server.
unset MAKEFLAGS MFLAGS MAKELEVEL MAKEOVERRIDES

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# run_make LOG TARGET VAR=value...: make in the source tree, output to LOG.
run_make() {
  log=$1
  shift
  if ! make -C "$src" BUILD="$build" "$@" >"$log" 2>&1; then
    fail "make $* failed:"
    cat "$log"
    return 1
  fi
}

# check_installed ROOT: the program and the manual page are under ROOT.
check_installed() {
  root=$1
  bin=$root/bin/awk
  man=$root/share/man/man1/awk.1
  if [ ! -x "$bin" ] || [ ! -f "$bin" ]; then
    fail "$bin is not an executable file"
  elif ! cmp -s "$bin" "$build/awk"; then
    fail "$bin differs from $build/awk"
  else
    mode=$(ls -l "$bin" | cut -c1-10)
    [ "$mode" = "-rwxr-xr-x" ] || fail "$bin has mode $mode, expected -rwxr-xr-x"
    out=$("$bin" 'BEGIN { print "installed", 1 + 1 }' 2>&1)
    [ "$out" = "installed 2" ] || fail "the installed awk printed '$out'"
  fi
  if [ ! -f "$man" ]; then
    fail "$man is missing"
  else
    cmp -s "$man" "$src/awk.1" || fail "$man differs from awk.1"
    mode=$(ls -l "$man" | cut -c1-10)
    [ "$mode" = "-rw-r--r--" ] || fail "$man has mode $mode, expected -rw-r--r--"
  fi
}

# The default prefix, under a DESTDIR with a blank in its name.
dest="$tmp/dest dir"
if run_make "$tmp/log1" install DESTDIR="$dest"; then
  check_installed "$dest/usr/local"
  if run_make "$tmp/log2" uninstall DESTDIR="$dest"; then
    left=$(find "$dest" -type f)
    [ -z "$left" ] || fail "uninstall left files behind: $left"
  fi
fi

# A chosen prefix; uninstall leaves other files in the shared directories.
dest2=$tmp/dest2
if run_make "$tmp/log3" install DESTDIR="$dest2" PREFIX=/opt/awk; then
  check_installed "$dest2/opt/awk"
  [ ! -e "$dest2/usr/local" ] || fail "PREFIX=/opt/awk still installed under /usr/local"
  : >"$dest2/opt/awk/bin/other"
  if run_make "$tmp/log4" uninstall DESTDIR="$dest2" PREFIX=/opt/awk; then
    [ ! -e "$dest2/opt/awk/bin/awk" ] || fail "uninstall left bin/awk"
    [ ! -e "$dest2/opt/awk/share/man/man1/awk.1" ] || fail "uninstall left the manual page"
    [ -e "$dest2/opt/awk/bin/other" ] || fail "uninstall removed a file it did not install"
  fi
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures install check(s) failed"
  exit 1
fi
echo "make install and make uninstall: default and chosen PREFIX under DESTDIR work"
