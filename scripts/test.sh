#!/usr/bin/env bash
# Installs what is missing, builds everything (the benchmarks too) and runs the whole test suite under a virtual X
# server, each benchmark once briefly among the tests.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
jobs=$(nproc)
# Slots per real-client test: three on six cores or more, two on three to five, one on two or fewer.
slots=$((jobs >= 6 ? 3 : jobs >= 3 ? 2 : 1))
"$here/scripts/build.sh" -DKY_WERROR=ON -DKY_BUILD_BENCH=ON -DKY_CLIENT_TEST_PROCESSORS=$slots
build=${KY_BUILD_DIR:-$here/build}
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---no-sandbox --disable-gpu}"
cd "$build"
exec xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j "$jobs" "$@"
