#!/usr/bin/env bash
# Peak resident memory of the real window with a 100-article plan on screen,
# then after a rubber band drawn on its empty floor (see bench/README.md).
# Run under an X server of 1280x1024 (e.g. xvfb-run -s "-screen 0 1280x1024x24"),
# from a build folder that holds QPL.VCD and bench/ui/plan_window:
#   ../bench/ui/peak_rss.sh [runs] [cold]
# "cold" removes the kept program binaries before each run (a first start).
set -euo pipefail
build=$(pwd)
runs=${1:-3}
cold=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
for i in $(seq "$runs"); do
  rm -f QPL.VCD*
  cp "$build/QPL.VCD" . && chmod u+w QPL.VCD
  if [ "$cold" = cold ]; then
    rm -rf "${XDG_CACHE_HOME:-$HOME/.cache}"/*/programs
  fi
  "$build/bench/ui/plan_window" --articles 100 --quit-after 6 > out.txt 2>&1 &
  pid=$!
  for _ in $(seq 100); do grep -q READY out.txt && break; sleep 0.1; done
  sleep 0.5
  plan=$(awk '/VmHWM/ {print $2}' /proc/$pid/status)
  read -r fx fy < <(awk '/^FLOOR/ {print $2, $3}' out.txt)
  xdotool mousemove "$fx" "$fy" mousedown 1
  for s in 1 2 3 4 5 6 7 8; do xdotool mousemove $((fx + 12 * s)) $((fy + 8 * s)); sleep 0.05; done
  xdotool mouseup 1
  sleep 0.5
  band=$(awk '/VmHWM/ {print $2}' /proc/$pid/status)
  echo "peak-rss-plan-kB $plan"
  echo "peak-rss-after-band-kB $band"
  wait "$pid" || true
done
