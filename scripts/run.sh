#!/usr/bin/env bash
# Installs what is missing, builds everything (the catalog included) and starts the planner.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLANNER_BENCH=OFF
cmake --build build
cd build
exec ./planner "$@"
