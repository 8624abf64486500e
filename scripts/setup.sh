#!/usr/bin/env bash
# Installs the Debian packages the build needs. Quiet and quick when everything is there.
set -euo pipefail

packages=(
  cmake g++ make pkg-config clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev libpugixml-dev nlohmann-json3-dev
  libbullet-dev librecast-dev
  libcurl4-openssl-dev libcpp-httplib-dev libstb-dev
  # The HTTP client opens libcurl.so.4 when it first needs the network; the headers above are
  # only for its types.
  libcurl4
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
