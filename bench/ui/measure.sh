#!/usr/bin/env bash
# Measures the real window as the user meets it (see bench/README.md).
# Run under an X server of 1280x1024 (e.g. xvfb-run -s "-screen 0 1280x1024x24"),
# from a build folder that holds planner, QPL.VCD, bench/ui/plan_window and
# bench/ui/ui_probe:   ../bench/ui/measure.sh [runs] [all|start|plan|3d]
set -euo pipefail
build=$(pwd)
runs=${1:-5}
mode=${2:-all}
probe=$build/bench/ui/ui_probe
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/QPL.VCD" "$work/" && chmod u+w "$work/QPL.VCD"
cp -r "$build/help" "$work/" 2>/dev/null || true
cd "$work"

# --- start: the start screen's "Start" button drawn, then the plan view drawn after "Start"
[ "$mode" = plan ] || [ "$mode" = 3d ] || for i in $(seq "$runs"); do
  {
    echo "region 652 626 124 34"
    echo "label start-screen"
    echo "spawn exec $build/planner > /dev/null 2>&1"
    echo "content 244 242 238 1500"
    echo "sleep 300"
    echo "region 150 250 120 120"
    echo "label start-to-plan"
    echo "click 714 643"
    echo "content 0 0 0 0"
    echo "sleep 500"
  } | "$probe" | tee "$work/start.txt" | grep -v '^pid'
  # the planner this run started (sh -c exec keeps its pid)
  pid=$(awk '/^pid/ {print $2}' "$work/start.txt")
  kill "$pid" 2>/dev/null || true
  while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
  cp "$build/QPL.VCD" "$work/QPL.VCD"; chmod u+w "$work/QPL.VCD"
done

# --- a 60-article plan: plan view -> 3D view, from the release of the click on
# "3D+Farben" to the first changed picture of the view (photo look, accessories,
# first frame), and back to the plan view between the runs
if [ "$mode" = all ] || [ "$mode" = 3d ]; then
  "$build/bench/ui/plan_window" --articles 60 > "$work/where3d.txt" 2> /dev/null &
  pid=$!
  for _ in $(seq 300); do grep -q READY "$work/where3d.txt" 2>/dev/null && break; sleep 0.1; done
  read -r _ px py pw ph < <(grep '^PLAN' "$work/where3d.txt")
  read -r _ bx by < <(grep '^button3D' "$work/where3d.txt")
  read -r _ qx qy < <(grep '^buttonPLANEN' "$work/where3d.txt")
  {
    echo "region $px $py $pw $ph"
    for i in $(seq "$runs"); do
      echo "-move $bx $by"; echo "quiet 300"; echo "-press 1"; echo "quiet 300"
      echo "label plan-to-3d"; echo "release 1"; echo "quiet 1500"
      echo "click $qx $qy"; echo "quiet 1500"
    done
  } | "$probe"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ "$mode" = 3d ] && exit 0
fi

# --- a 100-article plan: drag steps, rubber-band steps, typed search letters
[ "$mode" = start ] && exit 0
"$build/bench/ui/plan_window" --articles 100 > "$work/where.txt" 2> /dev/null &
pid=$!
for _ in $(seq 300); do grep -q READY "$work/where.txt" 2>/dev/null && break; sleep 0.1; done
read -r _ px py pw ph < <(grep '^PLAN' "$work/where.txt")
read -r _ ax ay < <(grep '^ARTICLE' "$work/where.txt")
read -r _ dx dy dw dh < <(grep '^DRAG' "$work/where.txt")
read -r _ fx fy < <(grep '^FLOOR' "$work/where.txt")
read -r _ sx sy sw sh < <(grep '^SEARCH' "$work/where.txt")
{
  echo "region $px $py $pw $ph"
  echo "-move $ax $ay"
  echo "quiet 300"
  echo "-press 1"
  echo "quiet 300"
  # the drag step is read in the view's own picture, on the article's path:
  # the wall-distance bars are windows of their own and change first
  echo "region $dx $dy $dw $dh"
  echo "label drag-step"
  for i in $(seq 20); do echo "move $((ax + 4 * i)) $ay"; echo "quiet 150"; done
  echo "-release 1"
  echo "quiet 300"
  echo "region $px $py $pw $ph"
  echo "-move $fx $fy"
  echo "quiet 300"
  echo "-press 1"
  echo "quiet 300"
  echo "label rubber-band-step"
  for i in $(seq 20); do echo "move $((fx + 12 * i)) $((fy - 12 * i))"; echo "quiet 150"; done
  echo "-release 1"
  echo "quiet 300"
  echo "click $((sx + sw / 2)) $((sy + sh / 2))"
  echo "quiet 300"
  echo "region $sx $sy $sw $sh"
  echo "label search-letter"
  for k in a b c d e f g h i j; do echo "key $k"; echo "quiet 150"; done
} | "$probe"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
