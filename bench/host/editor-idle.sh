#!/usr/bin/env bash
# Measures what an open editor costs while nobody touches it: `halvex-host gui` held open for a while
# (--wait, default 10 s) against the same command closing at once (--wait 0), alternating the two, and
# prints the medians of the difference per second held open: CPU time (user + system, all threads) as a
# share of one core, and wake-ups (the context switches of all threads).
#
# usage: bench/host/editor-idle.sh [--mono] [pairs (default 15)]
# HALVEX_IDLE_MS sets how long the editor is held open, in milliseconds. Uses build/release (configured
# and built here when needed), or the host and component named by HALVEX_HOST and HALVEX_COMPONENT.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=bench/host/host-bench.sh
source "$root/bench/host/host-bench.sh"
host_bench_arguments editor-idle.sh "$@"
cd "$root"
idle=${HALVEX_IDLE_MS:-10000}
if ! [[ $idle =~ ^[0-9]+$ ]] || [ "$idle" -lt 1000 ]; then
  echo "editor-idle: HALVEX_IDLE_MS must be a whole number of at least 1000" >&2
  exit 2
fi

host_bench_build "$root"

# Prints "<cpu seconds> <context switches>" of one run of the command, counted over all its threads
# when it has ended (wait4's figures, to the microsecond).
usage() {
  python3 - "$@" <<'PY'
import os, sys
pid = os.fork()
if pid == 0:
    devnull = os.open(os.devnull, os.O_WRONLY)
    os.dup2(devnull, 1)
    os.execv(sys.argv[1], sys.argv[1:])
_, status, use = os.wait4(pid, 0)
if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
    sys.exit("the command failed: " + " ".join(sys.argv[1:]))
print("%.6f %d" % (use.ru_utime + use.ru_stime, use.ru_nvcsw + use.ru_nivcsw))
PY
}

: >"$work/pairs"
for ((i = 0; i < pairs; i++)); do
  if ((i % 2 == 0)); then
    held=$(usage "$host" gui "$component" --wait "$idle")
    closed=$(usage "$host" gui "$component" --wait 0)
  else
    closed=$(usage "$host" gui "$component" --wait 0)
    held=$(usage "$host" gui "$component" --wait "$idle")
  fi
  echo "$held $closed" >>"$work/pairs"
done

awk -v name="$component_name" -v pairs="$pairs" -v seconds="$idle" -v load="$(cut -d ' ' -f 1 /proc/loadavg)" '
  function median(values, n,    i, j, t) {
    for (i = 2; i <= n; i++)
      for (j = i; j > 1 && values[j - 1] > values[j]; j--) {
        t = values[j]; values[j] = values[j - 1]; values[j - 1] = t
      }
    return n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
  }
  { s = seconds / 1000; cpu[NR] = 100 * ($1 - $3) / s; wake[NR] = ($2 - $4) / s; lo = NR == 1 || cpu[NR] < lo ? cpu[NR] : lo; hi = NR == 1 || cpu[NR] > hi ? cpu[NR] : hi }
  END {
    printf "%s, %d pairs of %.1f s open against closing at once, load average %s\n", name, pairs, seconds / 1000, load
    printf "idle cost        %.2f %% of a core (median; %.2f to %.2f)\n", median(cpu, NR), lo, hi
    printf "wake-ups         %.1f a second (median)\n", median(wake, NR)
  }' "$work/pairs"
