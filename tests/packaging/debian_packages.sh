#!/bin/sh
# debian_packages.sh BUILD_DIR OUT_DIR: makes the Debian packages of the build
# into OUT_DIR, where the debian_package_*.sh tests read them.
set -eu
rm -rf "$2"
cpack -G DEB --config "$1/CPackConfig.cmake" -B "$2" >"$2.log" 2>&1 || { cat "$2.log"; exit 1; }
ls "$2"/*.deb
