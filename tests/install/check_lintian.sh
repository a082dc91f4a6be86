#!/usr/bin/env bash
# Builds the Debian package and runs Debian's own checks on it: lintian must
# report no error and no warning but those named below with their reason.
#
#   check_lintian.sh BUILD_DIR
set -euo pipefail

build=$1
if ! command -v lintian >/dev/null; then
  echo "SKIP: lintian is not installed (scripts/install-deps.sh installs it)"
  exit 0
fi

# shellcheck source=package_build.sh
. "$(dirname "$0")/package_build.sh"

# Accepted, each with its reason:
# - initial-upload-closes-no-bugs: the package is not uploaded to Debian's
#   archive, so its first changelog entry closes no "intent to package" bug.
accepted='initial-upload-closes-no-bugs'

report=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v '^running with root privileges' || true)
echo "$report"
problems=$(grep -E '^[EW]: ' <<<"$report" | grep -Ev ": ($accepted)( |$)" || true)
[ -z "$problems" ] || fail "lintian reports: $problems"
echo "lintian ok: $(basename "$deb")"
