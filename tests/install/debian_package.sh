#!/usr/bin/env bash
# Builds the Debian package with CPack from the install rules and reads it back with
# dpkg-deb. Exits 77 (skipped) where dpkg-deb is not installed.
# Usage: debian_package.sh <build folder>
set -uo pipefail
build=$1
command -v dpkg-deb >/dev/null || { echo "dpkg-deb not installed"; exit 77; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$out"/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no .deb written"

info=$(dpkg-deb --info "$deb") || fail "dpkg-deb --info"
echo "$info"
grep -qx ' Package: restyler' <<<"$info" || fail "package name"
grep -qx ' Section: graphics' <<<"$info" || fail "section"
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
for dep in libexif12 libjpeg62-turbo libpng16-16 libqt6widgets6 qt6-qpa-plugins; do
  [[ "$depends" == *"$dep"* ]] || fail "does not depend on $dep"
done

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}') || fail "dpkg-deb --contents"
for f in ./usr/bin/restyler ./usr/share/applications/restyler.desktop \
         ./usr/share/icons/hicolor/16x16/apps/restyler.png \
         ./usr/share/icons/hicolor/256x256/apps/restyler.png \
         ./usr/share/restyler/lang.ini ./usr/share/restyler/lang.pl.ini \
         ./usr/share/restyler/data/credits.bmp ./usr/share/restyler/help/index.htm; do
  grep -qx -- "$f" <<<"$contents" || fail "package lacks $f"
done
