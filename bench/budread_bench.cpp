// Benchmarks of budread.
#include <benchmark/benchmark.h>
