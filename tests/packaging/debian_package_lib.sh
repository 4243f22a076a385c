# Sourced by the debian_package_*.sh tests: where the packages are and what
# they hold.
set -eu
packages=$1
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
libdir=/usr/lib/$multiarch
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }
# deb PACKAGE: the file of that package.
deb() { ls "$packages/$1"_*.deb; }
# package_files PACKAGE: its files and links, one absolute path a line.
package_files() { dpkg-deb -c "$(deb "$1")" | awk '$1 !~ /^d/ {print $6}' | sed 's,^\./,/,'; }
# field PACKAGE NAME: a field of its control file.
field() { dpkg-deb -f "$(deb "$1")" "$2"; }
# dependencies PACKAGE: its Depends, one a line.
dependencies() { field "$1" Depends | tr ',' '\n' | sed 's/^ *//'; }
