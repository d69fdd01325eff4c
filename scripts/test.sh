#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: a normal build, a build
# with AddressSanitizer + UndefinedBehaviorSanitizer, and a short fuzzing run.
# GUI and OpenGL tests run on a private X server (Xvfb) with Mesa's software GL.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export LIBGL_ALWAYS_SOFTWARE=1
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
# ccache (installed by install-deps.sh) shares compiles between the build
# trees and with earlier runs on the same machine.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1 \
       CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
stage_start=$SECONDS
stage_done() { echo "-- $1 took $((SECONDS - stage_start)) s"; stage_start=$SECONDS; }
xrun() { xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; }

status=0
# The Khronos glTF validator checks the exported 3D model in the tests.  If
# it cannot be installed, its check fails (it is never skipped here).
echo "== glTF validator (npm package gltf-validator)"
validator_prefix="$PWD/build/gltf-validator"
validator="$validator_prefix/node_modules/gltf-validator"
if ! npm install --prefix "$validator_prefix" --no-audit --no-fund --loglevel=error gltf-validator@2.0.0-dev.3.10; then
  echo "ERROR: gltf-validator could not be installed with npm: the glTF check will fail" >&2
  status=1
fi

echo "== normal build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLANNER_GLTF_VALIDATOR="$validator"
cmake --build build
xrun ctest --test-dir build --output-on-failure -j2 || status=1
stage_done "normal build and tests"

echo "== sanitizer build (ASan + UBSan)"
# The demo catalog comes from the normal build: building it again with the
# sanitizers adds minutes and tests nothing the catalog tests do not.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPLANNER_SANITIZE=ON -DPLANNER_BENCH=OFF \
  -DPLANNER_CATALOG="$PWD/build/QPL.VCD" -DPLANNER_GLTF_VALIDATOR="$validator"
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  xrun ctest --test-dir build-asan --output-on-failure -j2 || status=1
stage_done "sanitizer build and tests"

echo "== fuzzing (short run)"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPLANNER_FUZZ=ON -DPLANNER_TESTS=OFF -DPLANNER_BENCH=OFF -DPLANNER_CATALOG="$PWD/build/QPL.VCD"
cmake --build build-fuzz --target fuzz_targets
for f in build-fuzz/fuzz/*/fuzz_*; do
  [ -f "$f" ] && [ -x "$f" ] || continue
  name=$(basename "$f")
  corpus="build-fuzz/corpus-$name"; mkdir -p "$corpus"
  # Committed seeds live in the source tree, generated ones in the build folder.
  for seeds in "fuzz/$(basename "$(dirname "$f")")/seeds" "$(dirname "$f")/seeds"; do
    [ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
  done
  echo "-- $name"
  "$f" -max_total_time="${FUZZ_SECONDS:-30}" -print_final_stats=1 "$corpus" >"build-fuzz/$name.log" 2>&1 \
    || { status=1; tail -n 40 "build-fuzz/$name.log"; }
  grep -E 'stat::number_of_executed_runs' "build-fuzz/$name.log" || true
done
stage_done "fuzzing"
echo "-- all took $SECONDS s"

exit $status
