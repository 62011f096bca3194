# What the host's whole-process benchmarks share, sourced by them: their arguments "[--mono] [pairs]",
# and the release build of the host and the component (or those named by HALVEX_HOST and HALVEX_COMPONENT).

# host_bench_arguments <script name> "$@": sets component_name, channels and pairs (default 15), or
# prints the usage and exits 2.
host_bench_arguments() {
  local script=$1
  shift
  component_name=HalvexStereo
  channels=2
  if [ "${1:-}" = "--mono" ]; then
    component_name=HalvexMono
    channels=1
    shift
  fi
  pairs=${1:-15}
  if ! [[ $pairs =~ ^[0-9]+$ ]] || [ "$pairs" -lt 1 ] || [ $# -gt 1 ]; then
    echo "usage: bench/host/$script [--mono] [pairs]" >&2
    exit 2
  fi
}

# host_bench_build <root>: builds the host and the component in <root>/build/release unless
# HALVEX_HOST names a host, then sets host, component and work (a folder removed on exit).
host_bench_build() {
  local root=$1 build=$1/build/release
  export CCACHE_DIR=${CCACHE_DIR:-$root/build/ccache}
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
  if [ -z "${HALVEX_HOST:-}" ]; then
    if [ ! -f "$build/build.ninja" ]; then
      cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZINDEL_SANITIZER=none >/dev/null
    fi
    cmake --build "$build" --target halvex-host "$component_name" >/dev/null
  fi
  host=${HALVEX_HOST:-$build/bin/halvex-host}
  component=${HALVEX_COMPONENT:-$build/components/$component_name.so}
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
}
