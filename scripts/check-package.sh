#!/bin/sh
# Builds the Debian package from a configured build folder and checks it the way a listener's
# machine will take it: its files unpacked into a scratch root, its control fields, the program
# answering from there, and lintian (when installed) without errors or warnings.
# Usage: scripts/check-package.sh BUILD_DIR
set -e
build=${1:?usage: check-package.sh BUILD_DIR}
cmake --build "$build" --target package >/dev/null
deb=$(ls -t "$build"/corlan_*.deb | head -n 1)
scratch=$(mktemp -d -t corlan-package.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "check-package: $deb: $*" >&2; exit 1; }

dpkg-deb -c "$deb" >"$scratch/contents"
dpkg-deb -f "$deb" >"$scratch/control"
dpkg -x "$deb" "$scratch/root"

for field in Package Version Architecture Maintainer Depends Section Description Homepage; do
  grep -q "^$field: ." "$scratch/control" || fail "no $field field"
done
grep -q '^Package: corlan$' "$scratch/control" || fail "the package is not named corlan"
for lib in libqt6widgets6 libqt6serialport6 libqt6multimedia6 libqt6network6; do
  grep '^Depends:' "$scratch/control" | grep -q "$lib" || fail "Depends does not name $lib"
done

for file in usr/bin/corlan usr/bin/rxsim usr/share/applications/org.corlan.Corlan.desktop \
            usr/share/icons/hicolor/scalable/apps/org.corlan.Corlan.svg \
            usr/share/metainfo/org.corlan.Corlan.metainfo.xml usr/share/doc/corlan/copyright \
            usr/share/doc/corlan/changelog.gz usr/share/doc/corlan/help/index.html \
            usr/share/man/man1/corlan.1.gz usr/share/man/man1/rxsim.1.gz; do
  [ -f "$scratch/root/$file" ] || fail "$file is missing"
done
[ -x "$scratch/root/usr/bin/corlan" ] || fail "usr/bin/corlan is not executable"
if grep -v '^d' "$scratch/contents" | grep -qv ' root/root '; then fail "a file not owned by root"; fi
grep -q '^Exec=corlan$' "$scratch/root/usr/share/applications/org.corlan.Corlan.desktop" || fail "the menu entry does not start corlan"
# The unpacked program answers without a display.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$scratch/root/usr/bin/corlan" --version | grep -q '^Corlan ' \
  || fail "the packaged corlan does not print its version"

if command -v lintian >/dev/null 2>&1; then
  lintian --no-tag-display-limit "$deb" >"$scratch/lintian" 2>&1 || true
  if grep -q '^[EW]: ' "$scratch/lintian"; then
    grep '^[EW]: ' "$scratch/lintian" >&2
    fail "lintian reports errors or warnings"
  fi
fi
echo "check-package: $deb is whole"
