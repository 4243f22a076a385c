#!/bin/sh
# same_bytes_elsewhere.sh SOURCE BUILD TARGET [CONFIGURE ARGUMENTS...]
# Builds TARGET again from a copy of SOURCE in another folder (the build
# folder where BUILD is in SOURCE), with the time stamp BUILD takes from its
# last commit, packs both with CPack and checks that every package and every
# file of dist/ (on Windows) is the same bytes in both.
set -eu
source=$1 build=$2 target=$3
shift 3
epoch=$(sed -n 's/.*ENV{SOURCE_DATE_EPOCH} \([0-9]*\))$/\1/p' "$build/CPackSourceDateEpoch.cmake")
[ -n "$epoch" ] || { echo "no time stamp in $build/CPackSourceDateEpoch.cmake"; exit 1; }
again=$(mktemp -d "${TMPDIR:-/tmp}/velmor-built-elsewhere.XXXXXX")
trap 'rm -rf "$again"' EXIT
mkdir "$again/source" "$again/packages" "$again/packages-again"
case $build in
  "$source"/*) rebuilt=$again/source/${build#"$source"/} ;;
  *) rebuilt=$again/build ;;
esac
# The files of the checkout as they are, tracked or new (not the ignored).
(cd "$source" && git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$again/source")
export SOURCE_DATE_EPOCH=$epoch
cmake -S "$again/source" -B "$rebuilt" -DVELMOR_TESTS=OFF -DVELMOR_BENCH=OFF "$@" >"$again/configure.log" 2>&1 ||
  { cat "$again/configure.log"; exit 1; }
cmake --build "$rebuilt" --target "$target" >"$again/build.log" 2>&1 || { cat "$again/build.log"; exit 1; }
cpack --config "$build/CPackConfig.cmake" -B "$again/packages" >"$again/pack.log" 2>&1 || { cat "$again/pack.log"; exit 1; }
cpack --config "$rebuilt/CPackConfig.cmake" -B "$again/packages-again" >"$again/pack-again.log" 2>&1 ||
  { cat "$again/pack-again.log"; exit 1; }
differ=0
compare() {  # two folders, the files to compare
  first=$1 second=$2
  shift 2
  for name in "$@"; do
    if ! cmp -s "$first/$name" "$second/$name"; then
      echo "differs from a build in another folder: $name"
      differ=1
    fi
  done
}
packages=$(cd "$again/packages" && ls *.deb *.zip 2>/dev/null || true)
[ -n "$packages" ] || { echo "CPack wrote no package"; exit 1; }
compare "$again/packages" "$again/packages-again" $packages
if [ -d "$build/dist" ]; then
  compare "$build/dist" "$rebuilt/dist" $(cd "$build/dist" && find . -type f | sort)
fi
[ "$differ" -eq 0 ] && echo "the same bytes: $packages"
