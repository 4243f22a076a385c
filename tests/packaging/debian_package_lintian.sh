#!/bin/sh
# debian_package_lintian.sh PACKAGES_DIR: Debian's checker finds no error and
# no warning in any package; its informational and pedantic notes are shown.
. "$(dirname "$0")/debian_package_lib.sh"
# The tool's manual page comes with the tool's own install rules; while a
# build has none, lintian's warning about that is the only one let through.
suppress=""
package_files velmor | grep -q '^/usr/share/man/man1/' || suppress="--suppress-tags no-manual-page"
# shellcheck disable=SC2086
lintian --display-info --pedantic --fail-on error,warning $suppress "$packages"/*.deb
echo "lintian: no error and no warning in $(ls "$packages"/*.deb | wc -l) packages"
