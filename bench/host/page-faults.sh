#!/usr/bin/env bash
# Counts the page faults of one whole-process `halvex-host render` of 1 s of sound and of sox running the
# same chain on the same file, by the mapping the faulting address lies in (a library's segment, the heap,
# the stack, anonymous memory) and by kind: a write (a fresh or copied page) or a read. On a virtual
# machine whose memory is shadowed, the first touch of a page costs microseconds, a write several times a
# read: a short render's fixed cost follows these counts more than its instructions.
#
# usage: bench/host/page-faults.sh [--mono] [pairs (default 15)]
# Each count is the median over the pairs (a render, then sox). Uses build/release (configured and built
# here when needed), or the host and component named by HALVEX_HOST and HALVEX_COMPONENT. Needs perf
# (Debian's linux-perf) with access to the kernel's exception tracepoints (root, or
# kernel.perf_event_paranoid at most -1), sox and python3. bench_core's PageTouch benchmarks give what one
# touch costs on the machine.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=bench/host/host-bench.sh
source "$root/bench/host/host-bench.sh"
host_bench_arguments page-faults.sh "$@"
cd "$root"

for tool in perf sox python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "page-faults: $tool is missing" >&2
    exit 1
  fi
done

host_bench_build "$root"
"$host" make-signal "$work/in.wav" 1 --rate 48000 --channels "$channels" >/dev/null

# Arrays rather than functions: perf starts the program itself.
run_host=("$host" render "$component" "$work/in.wav" "$work/host.wav" --quiet
  --set Gain=-3 --set Frequency=650 --set Bandwidth=1 --set Low=4 --set Mid=6 --set High=-4)
run_sox=(sox -V1 "$work/in.wav" "$work/sox.wav" gain -3 equalizer 650 1q 6 bass 4 459.62 1s treble -4 919.24 1s)

# Records the faults of one run of the command with the mappings they fall in, as text in the file given
# first.
record() {
  local file=$1
  shift
  if ! perf record -q -d -o "$work/perf.data" -e exceptions:page_fault_user -e exceptions:page_fault_kernel \
    -- "$@" >/dev/null 2>"$work/errors"; then
    echo "page-faults: perf could not record the exception tracepoints:" >&2
    cat "$work/errors" >&2
    exit 1
  fi
  perf script -i "$work/perf.data" --show-mmap-events -F comm,event,trace 2>/dev/null >"$file"
}

# The page cache holds both programs and the input before anything is counted.
"${run_host[@]}" >/dev/null
"${run_sox[@]}"
for ((i = 0; i < pairs; i++)); do
  record "$work/host.$i" "${run_host[@]}"
  record "$work/sox.$i" "${run_sox[@]}"
done

python3 - "$work" "$pairs" "$component_name" <<'PY'
import collections, re, statistics, sys

work, runs, name = sys.argv[1], int(sys.argv[2]), sys.argv[3]
mapping = re.compile(r"PERF_RECORD_MMAP2? \S+ \[(0x[0-9a-f]+)\((0x[0-9a-f]+)\) @ \S+ [^\]]*\]: (\S+) ?(.*)$")
fault = re.compile(r"page_fault_(?:user|kernel): address=(0x[0-9a-f]+) ip=\S+ error_code=(0x[0-9a-f]+)")


def counts(path):
    maps, result = [], collections.Counter()
    for line in open(path):
        m = mapping.search(line)
        if m and not line.lstrip().startswith("swapper"):
            start, length = int(m.group(1), 16), int(m.group(2), 16)
            where = m.group(4).strip().rsplit("/", 1)[-1] or "anonymous"
            maps.append((start, length, where + " " + m.group(3)))
            continue
        m = fault.search(line)
        if not m:
            continue
        address, code = int(m.group(1), 16), int(m.group(2), 16)
        # The newest mapping over the address is the one in force when the fault happened.
        where = next((w for s, n, w in reversed(maps) if s <= address < s + n), "unmapped")
        result[(where, "write" if code & 2 else "read")] += 1
    return result


def medians(program):
    runs_counts = [counts(f"{work}/{program}.{i}") for i in range(runs)]
    keys = set().union(*runs_counts)
    return {k: statistics.median(c[k] for c in runs_counts) for k in keys}


host, sox = medians("host"), medians("sox")
print(f"{name}: page faults of a 1 s render, medians of {runs} runs")
print(f"{'mapping':<44} {'kind':<6} {'render':>7} {'sox':>7}")
keys = sorted(set(host) | set(sox), key=lambda k: (-(host.get(k, 0) + sox.get(k, 0)), k))
for key in keys:
    h, s = host.get(key, 0), sox.get(key, 0)
    if h + s >= 2:
        print(f"{key[0][:44]:<44} {key[1]:<6} {h:>7g} {s:>7g}")
for kind in ("write", "read"):
    h = sum(v for k, v in host.items() if k[1] == kind)
    s = sum(v for k, v in sox.items() if k[1] == kind)
    print(f"{'all mappings':<44} {kind:<6} {h:>7g} {s:>7g}")
PY
