#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Grove need.
# Safe to run again: packages already present are skipped, and apt is only asked when something is missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config git
  libbullet-dev libsdl2-dev libepoxy-dev libegl-dev libgles-dev libgl-dev
  libegl-mesa0 libgl1-mesa-dri libgbm1
  libstb-dev fonts-dejavu-core
  libopenal-dev nettle-dev libsqlite3-dev sqlite3 nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  openssl coreutils sox locales
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#packages[@]} packages are installed"
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
echo "setup: done"
