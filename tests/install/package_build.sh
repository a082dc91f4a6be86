# Sourced by the package checks: builds the Debian package of BUILD_DIR
# ($build) into a scratch folder removed at exit, and sets $deb to it.
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"${CPACK:-cpack}" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 \
  || { cat "$out/cpack.log" >&2; fail "cpack -G DEB failed"; }
debs=("$out"/wristsports_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no wristsports_*.deb"
deb=${debs[0]}
