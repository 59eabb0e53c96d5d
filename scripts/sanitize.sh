#!/usr/bin/env bash
# Builds the client with AddressSanitizer and UndefinedBehaviorSanitizer and runs the whole test suite with leak
# checking on, under a virtual X server. gcc by default, in build-asan/; KY_SANITIZE_CC=clang builds with clang in
# build-asan-clang/. KY_BUILD_DIR picks another folder, KY_JOBS the build's jobs, KY_TEST_JOBS the suite's; further
# arguments go to ctest (e.g. -R tst_meeting).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
compiler=()
if [ "${KY_SANITIZE_CC:-gcc}" = clang ]; then
  "$here/scripts/setup.sh" --fuzz
  compiler=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
  build=${KY_BUILD_DIR:-$here/build-asan-clang}
else
  "$here/scripts/setup.sh"
  build=${KY_BUILD_DIR:-$here/build-asan}
fi
jobs=${KY_TEST_JOBS:-$(nproc)}
# Slots per real-client test, as in scripts/test.sh.
slots=$((jobs >= 6 ? 3 : jobs >= 3 ? 2 : 1))
KY_BUILD_DIR=$build "$here/scripts/build.sh" -DKY_WERROR=ON -DKY_SANITIZE=address "${compiler[@]}" \
  -DKY_CLIENT_TEST_PROCESSORS=$slots
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---no-sandbox --disable-gpu}"
cd "$build"
exec xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j "$jobs" "$@"
