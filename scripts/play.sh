#!/usr/bin/env bash
# Sets up, builds and runs the game headless with its default job. Extra arguments go to vantorel.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target vantorel >/dev/null
exec "$build/vantorel" "$@"
