#!/bin/sh
# debian_package_contents.sh PACKAGES_DIR BUILD_DIR SOURCE_DIR: one package per
# install component, each holding exactly what its component installs plus
# its copyright file and changelog, the libraries in the multiarch folder,
# the split as Debian splits a library, and the control files of the library.
. "$(dirname "$0")/debian_package_lib.sh"
build=$2
source=$3

# The package set is the set of install components.
components=$(sed -n 's/^set(CPACK_COMPONENTS_ALL "\(.*\)")$/\1/p' "$build/CPackConfig.cmake" | tr ';' ' ')
made=$(ls "$packages" | sed -n 's/_.*\.deb$//p' | sort | tr '\n' ' ')
[ "$made" = "$(echo $components | tr ' ' '\n' | sort | tr '\n' ' ')" ] || fail "packages '$made', components '$components'"

version=$(dpkg-parsechangelog -l "$source/packaging/debian/changelog" -SVersion)
upstream=${version%-*}
for package in $components; do
  [ "$(field "$package" Version)" = "$version" ] || fail "$package: version $(field "$package" Version), changelog $version"
  DESTDIR="$work/$package" cmake --install "$build" --prefix /usr --component "$package" >/dev/null
  # Beside what the component installs: copyright, changelog, and the
  # doc-base entry of an HTML reference.
  (cd "$work/$package" && find . ! -type d | sed 's,^\.,,'
   printf '%s\n' "/usr/share/doc/$package/copyright" "/usr/share/doc/$package/changelog.Debian.gz"
   [ ! -e "$work/$package/usr/share/doc/$package/html/index.html" ] ||
     echo "/usr/share/doc-base/$package.$(sed -n 's/^Document: //p' "$source/packaging/debian/$package/doc-base")"
  ) | sort >"$work/expected"
  package_files "$package" | sort >"$work/held"
  diff "$work/expected" "$work/held" || fail "$package holds other files than its component installs (< installed, > packaged)"
  dpkg-deb --fsys-tarfile "$(deb "$package")" | tar -xO "./usr/share/doc/$package/changelog.Debian.gz" | gzip -dc |
    cmp -s - "$source/packaging/debian/changelog" || fail "$package: changelog"
done

# What each package must hold: the library and its runtime files apart from
# what building against it needs, and the tool with its simulator, manual
# page and completions.
while read -r package file; do
  package_files "$package" | grep -qx "$file" || fail "$package lacks $file"
done <<EOF2
libvelmorsdk1 $libdir/libvelmorSdk.so.1
libvelmorsdk1 $libdir/libvelmorSdk.so.$upstream
libvelmorsdk1 /usr/lib/udev/rules.d/70-velmor-keyboards.rules
libvelmorsdk-dev /usr/include/velmorSdk.h
libvelmorsdk-dev $libdir/libvelmorSdk.so
libvelmorsdk-dev $libdir/pkgconfig/velmorSdk.pc
libvelmorsdk-dev $libdir/cmake/velmorSdk/velmorSdkConfig.cmake
libvelmorsdk-dev $libdir/cmake/velmorSdk/velmorSdkConfigVersion.cmake
libvelmorsdk-dev $libdir/cmake/velmorSdk/velmorSdkTargets.cmake
velmor /usr/bin/velmor
velmor $libdir/velmorSdk/libsimhid.so
velmor /usr/share/man/man1/velmor.1.gz
velmor /usr/share/bash-completion/completions/velmor
velmor /usr/share/zsh/vendor-completions/_velmor
EOF2
dpkg-deb -c "$(deb libvelmorsdk-dev)" | grep -q " ./usr/lib/$multiarch/libvelmorSdk.so -> libvelmorSdk.so.1$" || fail "the .so link"
dpkg-deb -c "$(deb libvelmorsdk1)" | grep -q " ./usr/lib/$multiarch/libvelmorSdk.so.1 -> libvelmorSdk.so.$upstream$" || fail "the SONAME link"

# The library package tells dpkg-shlibdeps what its SONAME needs, and asks
# for ldconfig once dpkg is done.
dpkg-deb -e "$(deb libvelmorsdk1)" "$work/control"
dpkg-deb -x "$(deb libvelmorsdk1)" "$work/root"
soname=$(objdump -p "$work/root$libdir/libvelmorSdk.so.$upstream" | awk '/SONAME/ {print $2}')
[ "$soname" = libvelmorSdk.so.1 ] || fail "SONAME is '$soname'"
[ "$(cat "$work/control/shlibs")" = "libvelmorSdk 1 libvelmorsdk1 (>= $upstream)" ] || fail "shlibs: $(cat "$work/control/shlibs")"
[ "$(cat "$work/control/triggers")" = "activate-noawait ldconfig" ] || fail "triggers: $(cat "$work/control/triggers")"
for script in postinst postrm; do [ -x "$work/control/$script" ] || fail "$script is not executable"; done
echo "Debian packages: one per component, each with its files, copyright and changelog; library in $libdir"
