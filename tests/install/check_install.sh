#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a player gets: the
# programs, the menu entry, the icon at each size, the docs, a --version that
# names the version and the libraries, and a game that runs from there.
#
#   check_install.sh BUILD_DIR VERSION ICON_SIZE...
set -euo pipefail

build=$1
version=$2
shift 2
sizes=("$@")

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"${CMAKE:-cmake}" --install "$build" --prefix "$prefix" >/dev/null

for f in games/wristsports games/watch_companion; do
  [ -x "$prefix/$f" ] || fail "$f is missing or not executable"
done
for f in README.md watch-protocol.md input-script.md copyright changelog.Debian.gz; do
  [ -s "$prefix/share/doc/wristsports/$f" ] || fail "share/doc/wristsports/$f is missing"
done
# The manual pages are made from --help: each names its program and an option it has.
for page in wristsports:--data-dir watch_companion:--port; do
  program=${page%%:*} option=${page#*:}
  man="$prefix/share/man/man6/$program.6.gz"
  [ -s "$man" ] || fail "no manual page $man"
  text=$(zcat "$man")
  grep -q "^\.TH ${program^^} \"6\"" <<<"$text" || fail "$man is not a section 6 page of $program"
  escaped=$(sed 's/-/\\-/g' <<<"$option") # roff writes a hyphen as \-
  grep -qF -- "$escaped" <<<"$text" || fail "$man does not mention $option"
done
metainfo="$prefix/share/metainfo/org.wristsports.Wristsports.metainfo.xml"
[ -s "$metainfo" ] || fail "no AppStream metainfo"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo" >/dev/null || { appstreamcli validate --no-net "$metainfo" >&2; fail "appstreamcli rejects the metainfo"; }
else
  echo "appstreamcli not installed: the metainfo is not validated (scripts/install-deps.sh installs it)"
fi

# Every icon is a PNG of its folder's size.
for size in "${sizes[@]}"; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/wristsports.png"
  [ -s "$icon" ] || fail "no icon at $size"
  signature=$(od -An -tx1 -N8 "$icon" | tr -d ' \n')
  [ "$signature" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
  # IHDR holds width and height as big-endian 32-bit numbers at bytes 16 and 20.
  read -r w0 w1 w2 w3 h0 h1 h2 h3 < <(od -An -tu1 -j16 -N8 "$icon")
  width=$(( (w0 << 24) | (w1 << 16) | (w2 << 8) | w3 ))
  height=$(( (h0 << 24) | (h1 << 16) | (h2 << 8) | h3 ))
  [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "$icon is ${width}x${height}, not ${size}x${size}"
done

entry="$prefix/share/applications/wristsports.desktop"
[ -f "$entry" ] || fail "no desktop entry"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the entry"
field() { sed -n "s/^$1=//p" "$entry"; }
[ "$(field Categories)" = "Game;Sports;" ] || fail "categories are '$(field Categories)'"
[ -n "$(field Comment)" ] || fail "the entry has no comment"
[ "$(field Exec)" = "$prefix/games/wristsports" ] || fail "Exec is '$(field Exec)', not the installed program"
[ -f "$prefix/share/icons/hicolor/64x64/apps/$(field Icon).png" ] || fail "Icon does not name the installed icon"

# Run from elsewhere, so nothing of the source or build folder is at hand.
cd "$prefix"
out=$("$prefix/games/wristsports" --version)
[ "$(head -n1 <<<"$out")" = "wristsports $version" ] || fail "--version starts '$(head -n1 <<<"$out")'"
for lib in SDL Bullet SQLite "Dear ImGui"; do
  grep -Eq "^$lib [0-9]+\.[0-9]+" <<<"$out" || fail "--version names no $lib version: $out"
done

"$prefix/games/wristsports" --headless --seconds 1 --data-dir "$prefix/data" --log-file "$prefix/run.log" 2>/dev/null \
  || { cat "$prefix/run.log" >&2; fail "the installed game did not run headless for a second"; }
grep -q "Loaded scene \"00_Logo\"" "$prefix/run.log" || fail "the installed game did not open its first scene"
"$prefix/games/watch_companion" --help >/dev/null || fail "the installed companion does not start"
echo "install ok: $prefix"
