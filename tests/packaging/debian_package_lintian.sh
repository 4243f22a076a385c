#!/bin/sh
# debian_package_lintian.sh PACKAGES_DIR: Debian's checker finds no error and
# no warning in any package; its informational and pedantic notes are shown.
. "$(dirname "$0")/debian_package_lib.sh"
lintian --display-info --pedantic --fail-on error,warning "$packages"/*.deb
echo "lintian: no error and no warning in $(ls "$packages"/*.deb | wc -l) packages"
