#!/bin/sh
# debian_package_udev_scripts.sh SCRIPTS_DIR: the library package's postinst
# and postrm reload udev's rules and re-apply them to hidraw nodes only where
# a udev is running on the system dpkg works on, and never fail the install.
# Each case runs in a mount namespace of its own whose /run is empty, with a
# udevadm that records its arguments.
set -eu
[ "$(id -u)" -eq 0 ] || { echo "needs root"; exit 77; }
scripts=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/empty"
cat >"$work/bin/udevadm" <<'EOF2'
#!/bin/sh
echo "$*" >>"$UDEVADM_LOG"
exit "${UDEVADM_EXIT:-0}"
EOF2
chmod +x "$work/bin/udevadm"
reload="control --reload-rules|trigger --subsystem-match=hidraw --action=change"

# script argument  udev running  udevadm  DPKG_ROOT  udevadm exit  expected calls
failures=0
while IFS='	' read -r script argument running path root status expected; do
  log=$work/log
  : >"$log"
  # The scripts need nothing but the shell's builtins and udevadm.
  [ "$path" = present ] && path=$work/bin || path=$work/empty
  [ "$root" = - ] && root=""
  unshare -m sh -c '
    mount -t tmpfs none /run
    [ "$1" = no ] || mkdir /run/udev
    shift
    exec "$@"' _ "$running" env PATH="$path" DPKG_ROOT="$root" UDEVADM_LOG="$log" UDEVADM_EXIT="$status" \
      /bin/sh "$scripts/$script" "$argument" || { echo "$script $argument exited $?"; failures=$((failures + 1)); }
  calls=$(tr '\n' '|' <"$log" | sed 's/|$//')
  [ "$expected" = - ] && expected=""
  [ "$calls" = "$expected" ] || { echo "$script $argument (udev $running, udevadm $path, DPKG_ROOT '$root'): called '$calls'"; failures=$((failures + 1)); }
done <<EOF2
postinst	configure	yes	present	-	0	$reload
postinst	configure	yes	present	-	1	$reload
postinst	configure	no	present	-	0	-
postinst	configure	yes	absent	-	0	-
postinst	configure	yes	present	/srv/image	0	-
postinst	abort-upgrade	yes	present	-	0	-
postrm	remove	yes	present	-	0	$reload
postrm	remove	no	present	-	0	-
postrm	remove	yes	absent	-	0	-
postrm	upgrade	yes	present	-	0	-
EOF2
[ "$failures" -eq 0 ] || exit 1
echo "udev scripts: rules reloaded and re-applied only where udev runs"
