#!/bin/sh
# debian_package_dependencies.sh PACKAGES_DIR: every library that a packaged
# program or library loads comes from a package it depends on, with the
# least version that dpkg-shlibdeps found; the tool depends on the library
# package through its shlibs file and the development files on exactly this
# build of the library.
. "$(dirname "$0")/debian_package_lib.sh"
version=$(field libvelmorsdk1 Version)

for package in $(ls "$packages" | sed -n 's/_.*\.deb$//p'); do
  mkdir "$work/$package"
  dpkg-deb -x "$(deb "$package")" "$work/$package"
  for binary in $(find "$work/$package" -type f -exec sh -c 'head -c4 "$1" | grep -q ELF' _ {} \; -print); do
    for lib in $(objdump -p "$binary" | awk '/NEEDED/ {print $2}'); do
      case $lib in
        libvelmorSdk.so.1) owner=libvelmorsdk1 ;;
        *) path=$(PATH=$PATH:/sbin:/usr/sbin ldconfig -p | awk -v l="$lib" '$1 == l {print $NF; exit}')
           # dpkg knows a library by the path its package installed, with or without /usr.
           owner=$( (dpkg -S "$path" || dpkg -S "$(readlink -f "$path")") 2>/dev/null | sed 's/:.*//' | head -1) ;;
      esac
      dependencies "$package" | awk -v o="$owner (>= " 'index($0, o) == 1 && /\)$/ {found = 1} END {exit !found}' ||
        fail "$package: ${binary#"$work/$package"} loads $lib of $owner, which Depends does not name with a version: $(field "$package" Depends)"
    done
  done
done

dependencies velmor | grep -qx "libvelmorsdk1 (>= ${version%-*})" || fail "velmor: $(field velmor Depends)"
dependencies libvelmorsdk-dev | grep -qx "libvelmorsdk1 (= $version)" || fail "libvelmorsdk-dev: $(field libvelmorsdk-dev Depends)"
echo "Debian packages: every loaded library comes from a dependency with its version"
