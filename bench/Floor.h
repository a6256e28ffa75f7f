#pragma once
// Every benchmark says how far it is from the time it is held to: the counter "x_floor" is the
// time of one iteration over that floor (1.0 = on the floor, below 1 = better).

#include <benchmark/benchmark.h>

#include <chrono>

namespace orv::bench {

// Runs the benchmark's loop body through `iteration` and reports x_floor from the wall time.
template <class Iteration>
void runAgainstFloor(benchmark::State& state, double floorSeconds, Iteration&& iteration) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) iteration();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double perIteration = elapsed.count() / static_cast<double>(state.iterations());
    state.counters["x_floor"] = perIteration / floorSeconds;
}

}  // namespace orv::bench
