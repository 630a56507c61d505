// A teacher's pipeline on the tallest tree the program shows: heaptree-solve writes the model
// answer, heaptree-replay plays it and writes the animation. Both run as the processes a
// teacher starts; the GIF's size is reported beside the time.

#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "bench/program_driver.h"
#include "bench/tool_process.h"

namespace bench {
namespace {

// Values from 10 to 72 in ascending order: every parent must sink, so the answer is long.
void BM_SolveReplayGif63(benchmark::State& state) {
    const std::string folder = MakeFolder("heaptree-pipeline");
    {
        std::ofstream tree(folder + "/Pemrak.in");
        for (int v = 10; v < 73; ++v)
            tree << v << ' ';
    }
    const std::string answer = folder + "/answer.scenario";
    const std::string animation = folder + "/answer.gif";
    for (auto _ : state) {
        if (RunTool(SOLVE_BINARY, {folder + "/Pemrak.in"}, answer) != 0 ||
            RunTool(REPLAY_BINARY, {answer, "--gif", animation}, "/dev/null") != 0) {
            state.SkipWithError("a tool did not end normally");
            break;
        }
    }
    struct stat gifStat {};
    if (stat(animation.c_str(), &gifStat) == 0)
        state.counters["gif_bytes"] = static_cast<double>(gifStat.st_size);
    RemoveFolder(folder);
}
BENCHMARK(BM_SolveReplayGif63)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace bench
