// Benchmarks of buddies.
#include <benchmark/benchmark.h>
