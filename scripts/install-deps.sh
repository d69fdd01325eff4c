#!/usr/bin/env bash
# Installs every Debian 12 package the planner needs to build, run and test.
set -euo pipefail
pkgs=(cmake ninja-build pkg-config g++ clang libclang-rt-14-dev
      qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev
      libsqlcipher-dev sqlcipher libassimp-dev libturbojpeg0-dev libjpeg62-turbo-dev libglm-dev
      libgtest-dev libgmock-dev libbenchmark-dev libtinygltf-dev
      qt6-translations-l10n
      xvfb xauth ccache libgl1-mesa-dri mesa-utils poppler-utils fonts-dejavu-core fonts-liberation2
      libx11-dev libxtst-dev xdotool)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# npm runs the glTF validator of the tests.  Debian's npm brings Debian's
# node; a machine whose node package ships its own npm keeps that one.
command -v npm >/dev/null 2>&1 || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends \
  -o DPkg::Lock::Timeout=600 "${missing[@]}"
