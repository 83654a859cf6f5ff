#!/usr/bin/env bash
# The one test command: installs what is missing, builds, and runs every test on the embedded
# database (SQLite) and on a local PostgreSQL server that this script starts and stops.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build="${BUILD_DIR:-$root/build}"
pgstate=$(mktemp -d /tmp/meridex-pg.XXXXXX)
trap '"$root/scripts/test-postgres.sh" stop "$pgstate"' EXIT
"$root/scripts/test-postgres.sh" start "$pgstate"
# shellcheck disable=SC1091
source "$pgstate/env"
export QT_QPA_PLATFORM=offscreen
export MERIDEX_TEST_ARTIFACTS="$build/test-artifacts"
mkdir -p "$MERIDEX_TEST_ARTIFACTS"
cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
