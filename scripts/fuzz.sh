#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz/ and runs
# each for RUNS runs (default 200000) from a scratch copy of its committed
# seed corpus, all targets at once. Fails on any crash, sanitizer report,
# leak or hang; the inputs that caused them are kept in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-200000}

. scripts/packages.sh
marlek_install_packages "${marlek_fuzz_packages[@]}"

targets=(fuzz_getdir fuzz_rdcntrl fuzz_rdstns fuzz_winrdfl fuzz_extradata fuzz_archive_index)

# No build type: -O2 with the code's own assertions left on.
CC=clang-16 CXX=clang++-16 cmake -S . -B build-fuzz -DMARLEK_FUZZ=ON -DMARLEK_WITH_QT=OFF \
  -DMARLEK_BENCH=OFF -DMARLEK_WERROR=ON -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-O2 -g" >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
artifacts=$PWD/build-fuzz/artifacts
mkdir -p "$artifacts"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer-16

echo "== fuzzing: $runs runs per target"
declare -A pids
for t in "${targets[@]}"; do
  mkdir -p "$scratch/$t/corpus" "$scratch/$t/artifacts"
  cp fuzz/corpus/"$t"/* "$scratch/$t/corpus/"
  args=(-runs="$runs" -max_len=200000 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$scratch/$t/artifacts/")
  [ -f "fuzz/$t.dict" ] && args+=(-dict="fuzz/$t.dict")
  # A backstop beside -timeout, which catches a hang inside one input.
  timeout 1800 "build-fuzz/fuzz/$t" "${args[@]}" "$scratch/$t/corpus" >"$scratch/$t/log" 2>&1 &
  pids[$t]=$!
done

failed=0
for t in "${targets[@]}"; do
  status=0
  wait "${pids[$t]}" || status=$?
  found=$(find "$scratch/$t/artifacts" -type f | wc -l)
  if [ "$status" -ne 0 ] || [ "$found" -ne 0 ] || grep -q 'runtime error:\|ERROR: ' "$scratch/$t/log"; then
    failed=1
    echo "** $t FAILED (exit $status)"
    tail -n 60 "$scratch/$t/log"
    cp "$scratch/$t/artifacts/"* "$artifacts/" 2>/dev/null || true
  else
    done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$scratch/$t/log" | tail -n 1 || true)
    speed=$(sed -n 's/^stat::average_exec_per_sec:[[:space:]]*//p' "$scratch/$t/log")
    echo "$t: ok, ${speed:-?} execs/s; ${done_line:-no final line}"
  fi
done
[ "$failed" -eq 0 ] || { echo "fuzzing found faults; inputs in $artifacts" >&2; exit 1; }
echo "fuzzing: no findings"
