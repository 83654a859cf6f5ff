#!/usr/bin/env bash
# Installs what is missing, builds, and starts the instructor's program on the embedded game database.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
# Only the two programs (and what they carry beside them); the tests are built by scripts/test.sh.
"$root/scripts/build.sh" coachdesk teamdesk
build="${BUILD_DIR:-$root/build}"
exec "$build/apps/coachdesk/coachdesk" "$@"
