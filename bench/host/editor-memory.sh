#!/usr/bin/env bash
# Measures the peak memory of `halvex-host render` (1 s of sound) and of `halvex-host gui` (the open
# editor, run for 200 ms) with the same component, alternating the two, and prints the medians, the
# spreads and the editor's excess over the render: the resident set (RSS, which counts the shared
# libraries' pages that other processes map too) and the private memory (Private_Dirty of
# /proc/<pid>/smaps_rollup: the pages the process wrote and nobody shares).
#
# usage: bench/host/editor-memory.sh [--mono] [pairs (default 15)]
# Uses build/release (configured and built here when needed), or the host and component named by
# HALVEX_HOST and HALVEX_COMPONENT. HALVEX_BEFORE names a copy of another build's bin, components and
# frameworks folders (cp -a build/release/{bin,components,frameworks} <folder>): its render and editor then
# run in the same rounds, so the two builds are compared side by side under the same machine load.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=bench/host/host-bench.sh
source "$root/bench/host/host-bench.sh"
host_bench_arguments editor-memory.sh "$@"
cd "$root"

host_bench_build "$root"
"$host" make-signal "$work/in.wav" 1 --rate 48000 --channels "$channels" >/dev/null

# Appends "<peak RSS> <peak Private_Dirty>" in kB of one run of the command to the file given first. The
# kernel keeps the peak RSS; the private memory is read from smaps_rollup as the command runs (every
# quarter millisecond), and its largest value kept.
peak() {
  local file=$1
  shift
  python3 - "$@" >>"$file" 2>>"$work/errors" <<'PY'
import os, sys, time
pid = os.fork()
if pid == 0:
    devnull = os.open(os.devnull, os.O_WRONLY)
    os.dup2(devnull, 1)
    os.execvp(sys.argv[1], sys.argv[1:])
private = 0
while True:
    done, status, use = os.wait4(pid, os.WNOHANG)
    if done:
        break
    try:
        with open("/proc/%d/smaps_rollup" % pid) as f:
            for line in f:
                if line.startswith("Private_Dirty:"):
                    private = max(private, int(line.split()[1]))
    except (OSError, ValueError):
        pass
    time.sleep(0.00025)
if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
    sys.exit("the command failed: " + " ".join(sys.argv[1:]))
print(use.ru_maxrss, private)
PY
}
# Runs one of the four jobs: render or gui, of this build ("after") or of HALVEX_BEFORE ("before").
run() {
  local job=$1 build=$2 h=$host c=$component
  local -a env=()
  if [ "$build" = before ]; then
    h=$HALVEX_BEFORE/bin/halvex-host
    c=$HALVEX_BEFORE/components/$component_name.so
    env=(env "LD_LIBRARY_PATH=$HALVEX_BEFORE/frameworks")
  fi
  if [ "$job" = render ]; then
    peak "$work/$job-$build" "${env[@]}" "$h" render "$c" "$work/in.wav" "$work/out.wav" --quiet
  else
    peak "$work/$job-$build" "${env[@]}" "$h" gui "$c" --wait 200
  fi
}

builds=(after)
if [ -n "${HALVEX_BEFORE:-}" ]; then
  builds=(before after)
fi
jobs=()
for build in "${builds[@]}"; do
  jobs+=("render $build" "gui $build")
  : >"$work/render-$build"
  : >"$work/gui-$build"
done
# Each round starts one job later than the one before, so no job always runs first.
for ((i = 0; i < pairs; i++)); do
  for ((j = 0; j < ${#jobs[@]}; j++)); do
    # shellcheck disable=SC2086
    run ${jobs[(i + j) % ${#jobs[@]}]}
  done
done

# "<median> <min> <max>" of column <column> of a file of numbers, in MB.
summary() {
  cut -d ' ' -f "$2" "$1" | sort -n | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.1f %.1f %.1f\n", m / 1024, v[1] / 1024, v[NR] / 1024 }'
}
for measure in "1 peak resident set (RSS)" "2 peak private memory (Private_Dirty)"; do
  column=${measure%% *}
  echo "${measure#* }, $component_name, $pairs rounds (median, min .. max):"
  for build in "${builds[@]}"; do
    read -r render_median render_min render_max < <(summary "$work/render-$build" "$column")
    read -r gui_median gui_min gui_max < <(summary "$work/gui-$build" "$column")
    printf "  %-6s render %6.1f MB (%.1f .. %.1f)   editor %6.1f MB (%.1f .. %.1f)   editor above render %5.1f MB\n" \
      "$build" "$render_median" "$render_min" "$render_max" "$gui_median" "$gui_min" "$gui_max" \
      "$(awk -v g="$gui_median" -v r="$render_median" 'BEGIN { print g - r }')"
  done
done
