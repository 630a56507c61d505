// heaptree_bench_scale2: the click benchmark once more, with every present also going through the
// SDL display's copy at scale 2 (bench/mirror_display.h), as on a high-DPI desktop.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/mirror_display.h"
#include "bench/program_driver.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const int exitCode = bench::RunProgram(
        bench::SixtyThreeNodeTree(), [] { benchmark::RunSpecifiedBenchmarks(); },
        bench::ScaledMirrorDisplay());
    benchmark::Shutdown();
    if (exitCode != 0)
        std::fprintf(stderr, "heaptree_bench_scale2: the program ended with %d\n", exitCode);
    return exitCode;
}
