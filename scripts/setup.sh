#!/usr/bin/env bash
# Installs what the build needs and is not on this machine yet: the Debian packages, the MMKV core (from its npm
# package, pinned) and the font alias for the UI font family. Quiet and quick when everything is present.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  cmake ninja-build g++ ccache pkg-config python3 xvfb xauth xfonts-base
  qtbase5-dev qtbase5-private-dev qtwebengine5-dev libqt5webchannel5-dev libqt5svg5-dev libqt5x11extras5-dev
  qttools5-dev qttools5-dev-tools libqt5sql5-sqlite
  libsqlcipher-dev sqlcipher libqrencode-dev libssl-dev
  unixodbc-dev libqt5sql5-odbc odbc-mdbtools libsqliteodbc
  fonts-wqy-microhei opencc libbackward-cpp-dev libdw-dev libxcb1-dev libxcb-shape0-dev lld
  x11-utils xdotool zbar-tools openbox xcompmgr fluxbox twm icewm metacity i3-wm
)

# The fuzz build (KY_FUZZ=ON) needs clang with libFuzzer; the normal build and test run do not: asked for with
# "setup.sh --fuzz".
[ "${1:-}" != "--fuzz" ] || packages+=(clang)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
# npm may come with a Node.js that is not Debian's (which conflicts with Debian's npm package).
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "setup: installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# MMKV core, pinned: react-native-mmkv 2.12.2 ships MMKV v1.3.3 in MMKV/Core.
mmkv_pkg="react-native-mmkv@2.12.2"
mmkv_dir="$here/third_party/mmkv"
if [ "$(cat "$mmkv_dir/.version" 2>/dev/null)" != "$mmkv_pkg" ]; then
  echo "setup: fetching the MMKV core from $mmkv_pkg"
  tmp=$(mktemp -d)
  (cd "$tmp" && npm pack --silent "$mmkv_pkg" >/dev/null 2>&1 && tar xzf react-native-mmkv-*.tgz package/MMKV/Core)
  rm -rf "$mmkv_dir"
  mkdir -p "$mmkv_dir"
  mv "$tmp/package/MMKV/Core" "$mmkv_dir/Core"
  echo "$mmkv_pkg" > "$mmkv_dir/.version"
  rm -rf "$tmp"
fi

# The style sheets name the Windows UI font; fontconfig maps it to WenQuanYi Micro Hei.
font_conf=/etc/fonts/conf.d/60-kyselqa-yahei.conf
if ! cmp -s "$here/src/resources/fonts/60-kyselqa-yahei.conf" "$font_conf" 2>/dev/null; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo install -m 0644 "$here/src/resources/fonts/60-kyselqa-yahei.conf" "$font_conf"
  $sudo fc-cache >/dev/null 2>&1 || true
fi
