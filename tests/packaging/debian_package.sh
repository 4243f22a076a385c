#!/bin/sh
# debian_package.sh BUILD_DIR: builds the Debian package with CPack and checks
# its file list and its dependencies on Debian's runtime packages.
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
deb=$(ls "$work"/*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's,^\./,/,' >"$work/files"
for f in /usr/bin/velmor /usr/include/velmorSdk.h \
    /usr/lib/libvelmorSdk.so /usr/lib/libvelmorSdk.so.1 /usr/lib/libvelmorSdk.so.1.0.9 \
    /usr/lib/velmorSdk/libsimhid.so /usr/lib/pkgconfig/velmorSdk.pc \
    /usr/lib/cmake/velmorSdk/velmorSdkConfig.cmake /usr/lib/cmake/velmorSdk/velmorSdkConfigVersion.cmake \
    /usr/lib/cmake/velmorSdk/velmorSdkTargets.cmake /usr/lib/udev/rules.d/70-velmor-keyboards.rules; do
  grep -qx "$f" "$work/files" || { echo "missing from the package: $f"; cat "$work/files"; exit 1; }
done
[ "$(dpkg-deb -f "$deb" Package)" = velmorsdk ] || { echo "package name"; exit 1; }
[ "$(dpkg-deb -f "$deb" Version)" = 1.0.9 ] || { echo "package version"; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
for p in libtinyxml2.6.2v5 libcjson1 libhidapi-hidraw0 libfmt9 libgif7 libstdc++6; do
  echo "$depends" | tr -d ' ' | tr ',' '\n' | grep -qx "$p" || { echo "Depends lacks $p: $depends"; exit 1; }
done
# Every library the packaged programs load comes from a package it depends on.
dpkg-deb -x "$deb" "$work/root"
for binary in "$work/root/usr/bin/velmor" "$work/root/usr/lib/libvelmorSdk.so.1.0.9"; do
  for lib in $(objdump -p "$binary" | awk '/NEEDED/ {print $2}'); do
    case $lib in libvelmorSdk.so.1) continue ;; esac
    path=$(PATH=$PATH:/sbin:/usr/sbin ldconfig -p | awk -v l="$lib" '$1 == l {print $NF; exit}')
    # dpkg knows a library by the path its package installed, with or without /usr.
    owner=$( (dpkg -S "$path" || dpkg -S "$(readlink -f "$path")") 2>/dev/null | sed 's/:.*//' | head -1)
    echo "$depends" | tr -d ' ' | tr ',' '\n' | grep -qx "$owner" || { echo "$lib ($owner) is not in Depends: $depends"; exit 1; }
  done
done
echo "Debian package: file list and dependencies as expected"
