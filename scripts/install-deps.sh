#!/usr/bin/env bash
# Installs every build, test and run dependency from Debian's packages. Idempotent.
set -euo pipefail
pkgs=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools qt6-5compat-dev
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtquick-templates qml6-module-qtquick-dialogs
  qml6-module-qt-labs-folderlistmodel # the file dialog of Qt Quick Dialogs lists folders with it
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript # qmllint reads their type files
  qml6-module-qtquick-shapes qml6-module-qt5compat-graphicaleffects
  libboost-dev libpugixml-dev libexpat1-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-private-dev # the view tests send window-system events (a close) as the platform does
  clang-format-14 # scripts/check_format.sh, run as a test
  clang libclang-rt-14-dev llvm # sanitizer builds and libFuzzer (scripts/sanitize.sh, scripts/fuzz.sh); llvm-symbolizer
  xvfb xauth fonts-dejavu-core
  python3 # the include-layer check (scripts/check_layers.py)
  xdotool x11-apps # clicking, typing and screenshots on a virtual display, to try the window by hand
)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "all dependencies present"
  exit 0
fi
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
