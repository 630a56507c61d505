// A class reviewed at once: thirty sessions of the tallest tree the program shows, each the model
// answer (1,393 input lines), judged by heaptree-review in one run, as the process a teacher
// starts, in tsv as the teacher's page downloads it. Beside the time, the processor time the
// review's processes took (tool_cpu_ms): on a shared, loaded machine the clock also counts the
// waits for a core.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <fstream>
#include <string>
#include <vector>

#include "bench/program_driver.h"
#include "bench/tool_process.h"

namespace bench {
namespace {

constexpr int classSize = 30;

// User and system time of the processes this one has waited for, so far.
double ChildrenCpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void BM_ReviewClass63(benchmark::State& state) {
    const std::string folder = MakeFolder("heaptree-review-bench");
    {
        // Values from 10 to 72 in ascending order: every parent must sink, so the answer is long.
        std::ofstream tree(folder + "/Pemrak.in");
        for (int v = 10; v < 73; ++v)
            tree << v << ' ';
    }
    const std::string answer = folder + "/answer.scenario";
    std::vector<std::string> arguments = {"--format", "tsv"};
    if (RunTool(SOLVE_BINARY, {folder + "/Pemrak.in"}, answer) != 0) {
        state.SkipWithError("heaptree-solve did not end normally");
    } else {
        std::ifstream in(answer, std::ios::binary);
        const std::string scenario{std::istreambuf_iterator<char>(in), {}};
        for (int i = 1; i <= classSize; ++i) {
            arguments.push_back(folder + "/student" + std::to_string(i) + ".scenario");
            std::ofstream(arguments.back(), std::ios::binary) << scenario;
        }
    }
    const double cpuBefore = ChildrenCpuMilliseconds();
    for (auto _ : state) {
        if (RunTool(REVIEW_BINARY, arguments, "/dev/null") != 0) {
            state.SkipWithError("heaptree-review did not end normally");
            break;
        }
    }
    state.counters["tool_cpu_ms"] = benchmark::Counter(ChildrenCpuMilliseconds() - cpuBefore,
                                                       benchmark::Counter::kAvgIterations);
    state.counters["sessions"] = classSize;
    RemoveFolder(folder);
}
BENCHMARK(BM_ReviewClass63)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace bench
