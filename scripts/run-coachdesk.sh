#!/usr/bin/env bash
# Installs what is missing, builds, and starts the instructor's program on the embedded game database.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build="${BUILD_DIR:-$root/build}"
exec "$build/apps/coachdesk/coachdesk" "$@"
