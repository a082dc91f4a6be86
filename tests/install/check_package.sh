#!/usr/bin/env bash
# Builds the Debian package into a scratch folder and checks its control
# file (version, the libraries found by dpkg-shlibdeps, the fonts) and its
# layout.
#
#   check_package.sh BUILD_DIR VERSION
#
# VERSION is the upstream version; the package adds its Debian revision.
set -euo pipefail

build=$1
version=$2

# shellcheck source=package_build.sh
. "$(dirname "$0")/package_build.sh"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = wristsports ] || fail "package is named '$(field Package)'"
[ "$(field Version)" = "$version-1" ] || fail "package version '$(field Version)' is not $version-1"
[ "$(field Section)" = games ] || fail "section is '$(field Section)'"
maintainer=$(field Maintainer)
grep -Eq '^[^<]+ <[^@ ]+@[^@ ]+\.[a-z]+>$' <<<"$maintainer" || fail "maintainer '$maintainer' is no name and address"
depends=$(field Depends)
# Fonts and GL are opened at run time; the other libraries come from the linked binary.
for dep in fonts-dejavu-core fonts-nanum libgl1 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 libbullet libc6; do
  grep -q "$dep" <<<"$depends" || fail "Depends lacks $dep: $depends"
done

listing=$(dpkg-deb -c "$deb")
for f in ./usr/games/wristsports ./usr/games/watch_companion ./usr/share/applications/wristsports.desktop \
         ./usr/share/man/man6/wristsports.6.gz ./usr/share/man/man6/watch_companion.6.gz \
         ./usr/share/doc/wristsports/copyright ./usr/share/doc/wristsports/changelog.Debian.gz \
         ./usr/share/metainfo/org.wristsports.Wristsports.metainfo.xml \
         ./usr/share/icons/hicolor/64x64/apps/wristsports.png ./usr/share/icons/hicolor/128x128/apps/wristsports.png \
         ./usr/share/icons/hicolor/256x256/apps/wristsports.png ./usr/share/doc/wristsports/README.md \
         ./usr/share/doc/wristsports/watch-protocol.md; do
  grep -q " $f\$" <<<"$listing" || fail "the package lacks $f"
done
echo "package ok: $(basename "$deb")"
echo "Depends: $depends"
