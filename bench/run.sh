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
gfortran -O2 -o "$scratch/ref_search" "$reference/ref_search.f90"
gcc -O2 -o "$scratch/readall" "$reference/readall.c"
gcc -O2 -o "$scratch/linescan" "$reference/linescan.c"
# shellcheck disable=SC2046
g++ -O2 -std=c++20 -fPIC "$reference/qpaint_floor.cpp" -o "$scratch/qpaint_floor" \
  $(pkg-config --cflags --libs Qt6Gui)

echo "== an index of 500000 records and 998 drop files of 1000 levels" >&2
python3 "$reference/gen_archive.py" "$scratch/root" 500000 998 >&2
index="$scratch/root/xbt-archive/p08.dat"
find "$scratch/root/xbt-archive/p08" -type f | sort >"$scratch/list.txt"
files=$(wc -l <"$scratch/list.txt")
records=$(wc -l <"$index")
index_bytes=$(stat -c %s "$index")
# A warm page cache for every program alike.
xargs cat <"$scratch/list.txt" >/dev/null
cat "$index" >/dev/null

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
fortran_search=$(median_seconds "$scratch/ref_search" "$index")
linescan=$(median_seconds "$scratch/linescan" "$index")
floor=$("$scratch/qpaint_floor" 2>/dev/null | awk -F'median ' '/drawLines batch/ {print $2 + 0}')
# Everything but the peak-size run, which needs a process of its own.
"$build/bench/marlek-bench" --drop_list="$scratch/list.txt" --index_file="$index" \
  --benchmark_filter=-BM_SearchAndStatistics --benchmark_repetitions="$runs" \
  --benchmark_report_aggregates_only=true --benchmark_format=json \
  --benchmark_out="$scratch/bench.json" --benchmark_out_format=json >/dev/null 2>"$scratch/bench.err" ||
  { cat "$scratch/bench.err" >&2; exit 1; }
# The peak resident size of one process that only searches and computes the
# statistics, again and again.
"$build/bench/marlek-bench" --index_file="$index" --benchmark_filter='^BM_SearchAndStatistics/' \
  --benchmark_format=json --benchmark_out="$scratch/peak.json" --benchmark_out_format=json \
  >/dev/null 2>"$scratch/peak.err" || { cat "$scratch/peak.err" >&2; exit 1; }

python3 - "$scratch/bench.json" "$scratch/peak.json" "$files" "$fortran" "$readall" "$floor" \
  "$records" "$index_bytes" "$fortran_search" "$linescan" <<'EOF'
import json, sys

(results, peak_results, files, fortran, readall, floor,
 records, index_bytes, fortran_search, linescan) = sys.argv[1:]
files, fortran, readall, floor = int(files), float(fortran), float(readall), float(floor)
records, index_bytes = int(records), int(index_bytes)
fortran_search, linescan = float(fortran_search), float(linescan)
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

print(f"Buddy search, index of {records} records, {index_bytes / 1e6:.1f} MB, warm cache")
line_rate = records / linescan
ref_rate = records / fortran_search
if "BM_BuddiesSearch" in median:
    b = median["BM_BuddiesSearch"]
    search = ms("BM_BuddiesSearch")
    search_rate = b.get("items_per_second", records / (search / 1e3))
    search_bytes = b.get("bytes_per_second", index_bytes / (search / 1e3))
    print(f"  searchBuddies:            {search:8.1f} ms, {search_rate / 1e6:6.2f} M records/s, {search_bytes / 1e6:7.1f} MB/s, {b.get('buddies', 0):.0f} buddies")
else:
    search = None
    print("  searchBuddies:            not measured (no BM_BuddiesSearch in this build)")
print(f"  line scan (linescan):     {linescan * 1e3:8.1f} ms, {line_rate / 1e6:6.2f} M records/s, {index_bytes / linescan / 1e6:7.1f} MB/s", end="")
print(f"   searchBuddies takes {search / 1e3 / linescan:.1f} x its time (goal at most 2)" if search else "")
if "BM_IndexLineScan" in median:
    scan = ms("BM_IndexLineScan")
    print(f"  line scan in process:     {scan:8.1f} ms, {records / (scan / 1e3) / 1e6:6.2f} M records/s, {index_bytes / (scan / 1e3) / 1e6:7.1f} MB/s", end="")
    print(f"   searchBuddies takes {search / scan:.1f} x its time" if search else "")
print(f"  Fortran formatted read:   {fortran_search * 1e3:8.1f} ms, {ref_rate / 1e6:6.2f} M records/s, {index_bytes / fortran_search / 1e6:7.1f} MB/s", end="")
print(f"   searchBuddies is {fortran_search / (search / 1e3):.1f} x as fast (goal at least 10)" if search else "")

print(f"Buddy statistics, {files} buddies of {levels_file:.0f} levels, warm cache")
if "BM_Budread/real_time" in median:
    stats = ms("BM_Budread/real_time")
    print(f"  budread:                  {stats:8.1f} ms   (goal under 100 ms)")
    print(f"  Fortran read and passes:  {fortran * 1e3:8.1f} ms   budread is {fortran / (stats / 1e3):.1f} x as fast (goal at least 10)")
    print(f"  bare read (readall):      {readall * 1e3:8.1f} ms   budread takes {stats / 1e3 / readall:.1f} x its time")
else:
    print("  budread:                  not measured (no BM_Budread in this build)")

peak = [b for b in json.load(open(peak_results))["benchmarks"] if b["name"].startswith("BM_SearchAndStatistics")]
if peak and "peak_rss_mb" in peak[0]:
    p = peak[0]
    print(f"Search and statistics, one process: peak resident size {p['peak_rss_mb']:.1f} MB"
          f" ({p['start_rss_mb']:.1f} MB before it), {p['buddies']:.0f} buddies, {p['levels']:.0f} levels read")
else:
    print("Search and statistics: peak resident size not measured")
EOF
