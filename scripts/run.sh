#!/usr/bin/env bash
# Installs what is missing, builds and starts the client on the simulated meeting SDK.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
build=${KY_BUILD_DIR:-$here/build}
"$here/scripts/register-schemes.sh" "$build/bin/KySelQA" || true
# Without a scenario of the caller's, the demo with the simulated service's H5 bundles of the home pages (address
# book, cloud folder, message centre), so these pages show something without a service.
export PYXA_SIM_SCENARIO="${PYXA_SIM_SCENARIO:-$here/simsdk/scenarios/h5-pages.json}"
# The embedded browser refuses its sandbox when run as root.
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---no-sandbox}"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/bin/KySelQA" "$@"
fi
echo "run: no display found; starting the client under xvfb-run (a virtual X server, nothing is shown)"
exec xvfb-run -a -s "-screen 0 1920x1080x24" "$build/bin/KySelQA" "$@"
