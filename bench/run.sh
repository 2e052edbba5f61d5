#!/usr/bin/env bash
# Builds the benchmarks (Release) and the reference programs of shared/bench,
# runs them side by side on the same machine and the same files, and prints
# the medians and their ratios.
#   bench/run.sh [BUILD_DIR]       (default build-bench)
# MARLEK_BENCH_REFERENCE names the reference folder (default ../shared/bench
# beside the checkout); MARLEK_BENCH_RUNS the runs of each program (11).
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
build=${1:-build-bench}
reference=${MARLEK_BENCH_REFERENCE:-$top/../shared/bench}
runs=${MARLEK_BENCH_RUNS:-11}

# shellcheck source=scripts/packages.sh
. scripts/packages.sh
marlek_install_packages "${marlek_packages[@]}" gfortran gcc python3 pkgconf

[ -f "$reference/ref_budread.f90" ] || { echo "no reference programs in $reference" >&2; exit 1; }

echo "== building the benchmarks in $build" >&2
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DMARLEK_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target marlek-bench >/dev/null

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
echo "== building the reference programs in $scratch" >&2
gfortran -O2 -o "$scratch/ref_budread" "$reference/ref_budread.f90"
gcc -O2 -o "$scratch/readall" "$reference/readall.c"
# shellcheck disable=SC2046
g++ -O2 -std=c++20 -fPIC "$reference/qpaint_floor.cpp" -o "$scratch/qpaint_floor" \
  $(pkg-config --cflags --libs Qt6Gui)

echo "== 998 drop files of 1000 levels" >&2
python3 "$reference/gen_archive.py" "$scratch/root" 1000 998 >&2
find "$scratch/root/xbt-archive/p08" -type f | sort >"$scratch/list.txt"
files=$(wc -l <"$scratch/list.txt")
# A warm page cache for every program alike.
xargs cat <"$scratch/list.txt" >/dev/null

# The median wall time of a command over $runs runs, in seconds.
median_seconds() {
  local i start end times=()
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    times+=("$((end - start))")
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{t[NR] = $1} END {printf "%.6f\n", t[int((NR + 1) / 2)] / 1e9}'
}

echo "== running" >&2
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
fortran=$(median_seconds "$scratch/ref_budread" "$scratch/list.txt")
readall=$(median_seconds "$scratch/readall" "$scratch/list.txt")
floor=$("$scratch/qpaint_floor" 2>/dev/null | awk -F'median ' '/drawLines batch/ {print $2 + 0}')
"$build/bench/marlek-bench" --drop_list="$scratch/list.txt" --benchmark_repetitions="$runs" \
  --benchmark_report_aggregates_only=true --benchmark_format=json \
  --benchmark_out="$scratch/bench.json" --benchmark_out_format=json >/dev/null 2>"$scratch/bench.err" ||
  { cat "$scratch/bench.err" >&2; exit 1; }

python3 - "$scratch/bench.json" "$files" "$fortran" "$readall" "$floor" <<'EOF'
import json, sys

results, files, fortran, readall, floor = sys.argv[1:]
files, fortran, readall, floor = int(files), float(fortran), float(readall), float(floor)
median = {}
for b in json.load(open(results))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        median[b["run_name"]] = b

def ms(name):
    b = median[name]
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return b["real_time"] * scale

build = ms("BM_RedisplayBuildList")
paint = ms("BM_RedisplayPaint/w:1920/h:1080")
paint_default = ms("BM_RedisplayPaint/w:1000/h:640")
levels_file = median["BM_WinrdflFile"]["levels_per_file"]
rate = median["BM_WinrdflFile"]["items_per_second"]
rate_bytes = median["BM_WinrdflBytes"]["items_per_second"]
per_file = ms("BM_WinrdflFile") * 1e3
fortran_rate = files * levels_file / fortran
readall_rate = files * levels_file / readall

print("Full redraw, 35 slots of 1000 levels (medians)")
print(f"  display list:             {build:8.2f} ms   (goal under 2 ms)")
print(f"  paint 1920 x 1080:        {paint:8.2f} ms   (goal under 16 ms)")
print(f"  paint 1000 x 640:         {paint_default:8.2f} ms")
print(f"  Qt batched lines floor:   {floor:8.2f} ms   paint / floor {paint / floor:.2f}")
print(f"Drop files of {levels_file:.0f} levels, warm cache, {files} files")
print(f"  winrdfl:                  {per_file:8.1f} us a file, {rate / 1e6:6.1f} M levels/s   (goal at least 20)")
print(f"  winrdfl from memory:      {levels_file / rate_bytes * 1e6:8.1f} us a file, {rate_bytes / 1e6:6.1f} M levels/s")
print(f"  Fortran formatted read:   {fortran / files * 1e6:8.1f} us a file, {fortran_rate / 1e6:6.1f} M levels/s   winrdfl is {rate / fortran_rate:.1f} x as fast")
print(f"  bare read (readall):      {readall / files * 1e6:8.1f} us a file, {readall_rate / 1e6:6.1f} M levels/s   winrdfl takes {readall_rate / rate:.1f} x its time")
EOF
