#!/bin/sh
# installed_tree.sh BUILD_DIR EXAMPLES_DIR: installs the build into a fresh
# prefix, builds the find_package and the pkg-config example against it and
# runs them, and runs the installed tool on its installed simulator.
set -eu
build=$1
examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

# Libraries go to the multiarch folder under any prefix.
libdir=$prefix/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)
soname=$(objdump -p "$libdir"/libvelmorSdk.so.*.*.* | awk '/SONAME/ {print $2}')
[ "$soname" = libvelmorSdk.so.1 ] || { echo "SONAME is '$soname'"; exit 1; }

cmake -S "$examples/find_package" -B "$work/find_package" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/find_package" >/dev/null
out=$("$work/find_package/lighting_example")
[ "$out" = "frames 1, Esc shows 199,99,49" ] || { echo "find_package example printed: $out"; exit 1; }

cp -r "$examples/pkg-config" "$work/pkg-config"
PKG_CONFIG_PATH=$libdir/pkgconfig make -s -C "$work/pkg-config"
out=$("$work/pkg-config/tables_example")
echo "$out" | grep -qx "24 supported keyboards" || { echo "pkg-config example printed: $out"; exit 1; }
echo "$out" | grep -qx "VMAR87: Arcus 87, 87 keys" || { echo "pkg-config example printed: $out"; exit 1; }

out=$("$prefix/bin/velmor" --simulate list --json)
echo "$out" | grep -q '"model":	"VMTN104"' || { echo "installed velmor printed: $out"; exit 1; }
echo "installed tree: library, header, pkg-config and CMake package, tool and simulator work"
