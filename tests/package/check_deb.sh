#!/bin/sh
# Builds the Debian package with `make deb` and checks it without touching
# this machine's own awk: the file list and control data (dpkg-deb
# --contents, --info), the program unpacked from it (--version and a
# one-line program), and the maintainer scripts registering auk as an
# alternative for awk below a mawk of the same scratch tree, `--set`
# choosing it, and the removal giving awk back; update-alternatives works
# there on a scratch --root with its own --altdir and --admindir.
#
# Usage: check_deb.sh SOURCE_DIR OUT_DIR
# Exits 77 (skipped) where the dpkg tools or the package's build
# dependencies cannot be had (not Debian, or missing and not root).
set -u
src=$1
out=$2
LC_ALL=C
export LC_ALL
# This runs under ctest, possibly under an outer make: the inner make must
# not try to join that make's job server.
unset MAKEFLAGS MFLAGS MAKELEVEL MAKEOVERRIDES

for tool in dpkg dpkg-deb update-alternatives; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not available here: the Debian package cannot be built or checked"
    exit 77
  fi
done
if ! sh "$src/tools/ensure-deb-deps" >"$out.deps.log" 2>&1; then
  cat "$out.deps.log"
  echo "SKIP: the package's build dependencies are missing and cannot be installed here"
  exit 77
fi

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The machine's own alternative for awk, compared at the end.
system_before=$(update-alternatives --query awk 2>&1)

if ! make -C "$src" deb DEB_DIR="$out" >"$tmp/build.log" 2>&1; then
  cat "$tmp/build.log"
  echo "FAIL: make deb failed"
  exit 1
fi
deb=$(ls "$out"/auk_*_*.deb 2>/dev/null | grep -v dbgsym | head -n 1)
if [ -z "$deb" ]; then
  echo "FAIL: make deb left no auk_*.deb in $out"
  exit 1
fi
version=$(sed -n '1s/^auk (\([^)]*\)).*/\1/p' "$src/debian/changelog")

# Control data.
info=$(dpkg-deb --info "$deb")
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = auk ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the changelog says $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
for script in postinst prerm; do
  echo "$info" | grep -q " $script " || fail "the control archive has no $script"
done

# File list: the program and its manual page under their own names; no
# file of the package is named awk (the alternatives provide that name).
contents=$(dpkg-deb --contents "$deb")
for path in ./usr/bin/auk ./usr/share/man/man1/auk.1.gz ./usr/share/doc/auk/copyright; do
  echo "$contents" | grep -q " $path\$" || fail "the package does not hold $path"
done
echo "$contents" | grep ' ./usr/bin/auk$' | grep -q '^-rwxr-xr-x root/root' ||
  fail "/usr/bin/auk is not -rwxr-xr-x root/root: $(echo "$contents" | grep ' ./usr/bin/auk$')"
if echo "$contents" | grep -Eq '/n?awk(\.1\.gz)?$'; then
  fail "the package holds a file named awk: $(echo "$contents" | grep -E '/n?awk(\.1\.gz)?$')"
fi

# The program and its manual page, unpacked.
root=$tmp/root
dpkg-deb -x "$deb" "$root"
auk=$root/usr/bin/auk
out_version=$("$auk" --version 2>&1)
[ "$out_version" = "auk ${version%-*}" ] || fail "auk --version printed '$out_version'"
out_run=$(printf 'a b\nc d\n' | "$auk" '{ print NR ": " $2 }' 2>&1)
[ "$out_run" = "1: b
2: d" ] || fail "the one-line program printed '$out_run'"
gzip -dc "$root/usr/share/man/man1/auk.1.gz" | grep -q '^\.TH AUK 1 ' ||
  fail "auk.1.gz does not open with .TH AUK 1"

# The maintainer scripts against a scratch tree that already has a mawk
# registered as its distribution does it (priority 5). The scripts call
# update-alternatives by name: the one found first on PATH passes the
# scratch directories.
dpkg-deb -e "$deb" "$tmp/control"
mkdir -p "$root/etc/alternatives" "$root/var/lib/dpkg/alternatives" "$root/var/log" "$tmp/bin"
real_ua=$(command -v update-alternatives)
cat >"$tmp/bin/update-alternatives" <<EOF
#!/bin/sh
exec "$real_ua" --root "$root" --altdir "$root/etc/alternatives" \\
  --admindir "$root/var/lib/dpkg/alternatives" "\$@"
EOF
chmod +x "$tmp/bin/update-alternatives"
ua() { "$tmp/bin/update-alternatives" "$@"; }
printf '#!/bin/sh\necho mawk\n' >"$root/usr/bin/mawk"
chmod +x "$root/usr/bin/mawk"
: | gzip >"$root/usr/share/man/man1/mawk.1.gz"
ua --quiet --install /usr/bin/awk awk /usr/bin/mawk 5 \
  --slave /usr/share/man/man1/awk.1.gz awk.1.gz /usr/share/man/man1/mawk.1.gz \
  --slave /usr/bin/nawk nawk /usr/bin/mawk \
  --slave /usr/share/man/man1/nawk.1.gz nawk.1.gz /usr/share/man/man1/mawk.1.gz ||
  fail "registering the scratch mawk failed"

# query VALUE-OF: the awk alternative's current value in the scratch tree.
value() { ua --query awk | sed -n 's/^Value: //p'; }
link_target() { readlink "$root/etc/alternatives/$1"; }

if ! PATH="$tmp/bin:$PATH" sh "$tmp/control/postinst" configure >"$tmp/postinst.log" 2>&1; then
  cat "$tmp/postinst.log"
  fail "postinst configure failed"
fi
query=$(ua --query awk)
echo "$query" | grep -q '^Alternative: /usr/bin/auk$' || fail "postinst did not register /usr/bin/auk: $query"
echo "$query" | sed -n '/^Alternative: \/usr\/bin\/auk$/,/^$/p' | grep -q '^Priority: 3$' ||
  fail "auk is not registered with priority 3: $query"
for slave in 'awk.1.gz /usr/share/man/man1/auk.1.gz' 'nawk /usr/bin/auk' 'nawk.1.gz /usr/share/man/man1/auk.1.gz'; do
  echo "$query" | sed -n '/^Alternative: \/usr\/bin\/auk$/,/^$/p' | grep -q "^ $slave\$" ||
    fail "auk has no slave '$slave': $query"
done
[ "$(value)" = /usr/bin/mawk ] || fail "installing auk changed awk to '$(value)'"
[ "$(link_target awk)" = /usr/bin/mawk ] || fail "the awk link points to '$(link_target awk)'"

ua --quiet --set awk /usr/bin/auk || fail "update-alternatives --set awk /usr/bin/auk failed"
[ "$(value)" = /usr/bin/auk ] || fail "after --set, awk is '$(value)'"
[ "$(link_target awk)" = /usr/bin/auk ] || fail "after --set, the awk link points to '$(link_target awk)'"
[ "$(link_target awk.1.gz)" = /usr/share/man/man1/auk.1.gz ] ||
  fail "after --set, awk.1.gz points to '$(link_target awk.1.gz)'"
[ "$(readlink "$root/usr/bin/awk")" = /etc/alternatives/awk ] ||
  fail "the scratch /usr/bin/awk is '$(readlink "$root/usr/bin/awk")'"

if ! PATH="$tmp/bin:$PATH" sh "$tmp/control/prerm" remove >"$tmp/prerm.log" 2>&1; then
  cat "$tmp/prerm.log"
  fail "prerm remove failed"
fi
ua --query awk | grep -q '^Alternative: /usr/bin/auk$' && fail "prerm left auk registered"
[ "$(value)" = /usr/bin/mawk ] || fail "after removal, awk is '$(value)', not mawk again"
[ "$(link_target awk.1.gz)" = /usr/share/man/man1/mawk.1.gz ] ||
  fail "after removal, awk.1.gz points to '$(link_target awk.1.gz)'"

# Nothing of this reached the machine's own alternatives.
[ "$(update-alternatives --query awk 2>&1)" = "$system_before" ] ||
  fail "the machine's awk alternative changed"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "package $deb: all checks passed"
