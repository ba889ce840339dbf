#pragma once
// Google Benchmark's main, for programs that first call the Register functions of what they
// link:
//   int main(int argc, char** argv) {
//       peekaro::RegisterGameScreens();
//       return peekaro::bench::RunBenchmarks(argc, argv);
//   }

#include <benchmark/benchmark.h>

namespace peekaro::bench {

inline int RunBenchmarks(int argc, char** argv) {
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}

}  // namespace peekaro::bench
