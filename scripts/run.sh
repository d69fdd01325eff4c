#!/usr/bin/env bash
# Installs what is missing, builds everything (the catalog included) and starts the planner.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLANNER_BENCH=OFF
cmake --build build
# The planner keeps its working positions in the catalog of its working
# folder: it runs on a copy, renewed whenever the build makes a new catalog,
# so the built catalog stays as the builder wrote it.
mkdir -p build/run
if [ ! -f build/run/QPL.VCD ] || [ build/QPL.VCD -nt build/run/QPL.VCD ]; then
    cp build/QPL.VCD build/run/QPL.VCD
fi
cd build/run
exec ../planner "$@"
