#!/usr/bin/env bash
# Times the whole `halvex-host render` process against sox running the same chain (gain, peak, low
# shelf, high shelf) over 60 s of 48 kHz float (HALVEX_SECONDS sets another length: 1 shows the fixed
# costs), alternating the two, and prints the medians with the spreads: the stereo component on a stereo
# file, or with --mono the mono component on a mono file.
#
# usage: bench/host/compare-sox.sh [--mono] [pairs (default 15)]
# Uses build/release (configured and built here when needed), or the host and component named by
# HALVEX_HOST and HALVEX_COMPONENT (to time another build against the same sox). Both programs replace an existing output
# file each time, as a user running them again would. Installs sox from Debian when it is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=bench/host/host-bench.sh
source "$root/bench/host/host-bench.sh"
host_bench_arguments compare-sox.sh "$@"
cd "$root"

if ! command -v sox >/dev/null; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "compare-sox: sox is missing; install the Debian package sox" >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends sox >/dev/null
fi

seconds=${HALVEX_SECONDS:-60}
if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "compare-sox: HALVEX_SECONDS must be a whole number of at least 1" >&2
  exit 2
fi

host_bench_build "$root"
"$host" make-signal "$work/in.wav" "$seconds" --rate 48000 --channels "$channels" >/dev/null

# The shelves sit half the peak's bandwidth (1 octave) below and above its 650 Hz, as the effect
# places them.
run_host() {
  "$host" render "$component" "$work/in.wav" "$work/host.wav" --quiet \
    --set Gain=-3 --set Frequency=650 --set Bandwidth=1 --set Low=4 --set Mid=6 --set High=-4
}
run_sox() {
  sox -V1 "$work/in.wav" "$work/sox.wav" gain -3 equalizer 650 1q 6 bass 4 459.62 1s treble -4 919.24 1s
}
# Appends "<wall> <user + system>" in seconds of one run of the command to the file given first.
timed() {
  local file=$1 TIMEFORMAT='%3R %3U %3S'
  shift
  { time "$@" 2>>"$work/errors"; } 2>&1 | awk '{ printf "%s %.3f\n", $1, $2 + $3 }' >>"$file"
}

# One untimed run each, so both start with their files in the page cache and their outputs existing.
run_host
run_sox
: >"$work/host"
: >"$work/sox"
for ((i = 0; i < pairs; i++)); do
  if ((i % 2 == 0)); then
    timed "$work/host" run_host
    timed "$work/sox" run_sox
  else
    timed "$work/sox" run_sox
    timed "$work/host" run_host
  fi
done

# Wall time is the figure; the CPU time (user + system) shows what a busy machine does to it.
paste -d ' ' "$work/host" "$work/sox" | awk -v name="$component_name" -v pairs="$pairs" -v seconds="$seconds" -v load="$(cut -d ' ' -f 1 /proc/loadavg)" '
  function median(values, n,    i, j, t) {
    for (i = 2; i <= n; i++)
      for (j = i; j > 1 && values[j - 1] > values[j]; j--) {
        t = values[j]; values[j] = values[j - 1]; values[j - 1] = t
      }
    return n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
  }
  # After median() has sorted them: the smallest and the largest.
  function spread(values, n, factor, format) { return sprintf(format " .. " format, factor * values[1], factor * values[n]) }
  { hw[NR] = $1; hc[NR] = $2; sw[NR] = $3; sc[NR] = $4; ratio[NR] = $1 / $3 }
  END {
    h = median(hw, NR); s = median(sw, NR); r = median(ratio, NR)
    printf "%s, %d s, pairs %d, load average %s\n", name, seconds, pairs, load
    printf "%-20s %8s %8s   %s\n", "median (ms)", "wall", "cpu", "wall, min .. max"
    printf "%-20s %8.1f %8.1f   %s\n", "halvex-host render", 1000 * h, 1000 * median(hc, NR), spread(hw, NR, 1000, "%.1f")
    printf "%-20s %8.1f %8.1f   %s\n", "sox", 1000 * s, 1000 * median(sc, NR), spread(sw, NR, 1000, "%.1f")
    printf "wall time ratio      %.3f (of the medians), %.3f (median of the pairs; %s)\n", h / s, r, spread(ratio, NR, 1, "%.3f")
  }'
