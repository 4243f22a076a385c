#!/bin/sh
# debian_package_install.sh PACKAGES_DIR: dpkg installs the packages into an
# empty root over the one package velmorsdk 1.0.9 that they replace, with
# every dependency met by the versions this system has; the packaged tool
# runs on its packaged simulator there, and purging leaves no file behind.
. "$(dirname "$0")/debian_package_lib.sh"
[ "$(id -u)" -eq 0 ] || { echo "needs root"; exit 77; }
root=$work/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates" "$root/var/log"
: >"$admin/available"
# The dependencies count as installed at this system's versions.
ours=$(ls "$packages" | sed -n 's/_.*\.deb$//p')
needed=$(for package in $ours; do dependencies "$package"; done | sed 's/ .*//' | sort -u)
for package in $needed; do
  # Libraries may be installed for more than one architecture.
  echo "$ours" | grep -qx "$package" || dpkg-query -s "$package:$(dpkg --print-architecture)" 2>/dev/null ||
    dpkg-query -s "$package" || fail "$package is not installed here"
  echo
done >"$admin/status"
run_dpkg() { dpkg --root="$root" --force-script-chrootless --log="$root/var/log/dpkg.log" "$@" >"$work/dpkg.log" 2>&1 ||
  { cat "$work/dpkg.log"; fail "dpkg $*"; }; }

# The earlier single package, with the files that moved to the new ones.
old=$work/velmorsdk
mkdir -p "$old/DEBIAN" "$old/usr/bin" "$old/usr/include" "$old/usr/lib/udev/rules.d"
: >"$old/usr/bin/velmor"
: >"$old/usr/include/velmorSdk.h"
: >"$old/usr/lib/udev/rules.d/70-velmor-keyboards.rules"
printf 'Package: velmorsdk\nVersion: 1.0.9\nArchitecture: %s\nMaintainer: velmorSdk maintainers <maintainers@velmorsdk.invalid>\nDescription: old single package\n' \
  "$(dpkg --print-architecture)" >"$old/DEBIAN/control"
dpkg-deb --root-owner-group -b "$old" "$work/velmorsdk.deb" >/dev/null
run_dpkg -i "$work/velmorsdk.deb"

# As apt does it: the new packages take the old one's files (Replaces), it
# is removed (Breaks), and they are configured.
run_dpkg --auto-deconfigure --unpack "$packages"/*.deb
run_dpkg --remove velmorsdk
run_dpkg --configure --pending
for package in $ours; do
  [ "$(dpkg-query --admindir="$admin" -W -f='${db:Status-Abbrev}' "$package")" = "ii " ] || fail "$package is not installed"
done
for file in /usr/bin/velmor /usr/include/velmorSdk.h /usr/lib/udev/rules.d/70-velmor-keyboards.rules; do
  [ -e "$root$file" ] || fail "$file went with velmorsdk"
done
out=$("$root/usr/bin/velmor" --simulate list --json)
echo "$out" | grep -q '"model":	"VMTN104"' || fail "the packaged velmor printed: $out"

run_dpkg --purge $ours
left=$(find "$root" ! -type d ! -path "$root/var/*")
[ -z "$left" ] || fail "left after purging: $left"
echo "Debian packages: installed over velmorsdk 1.0.9 with their dependencies met, the tool runs, purged cleanly"
