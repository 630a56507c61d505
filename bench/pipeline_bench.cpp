// A teacher's pipeline on the tallest tree the program shows: heaptree-solve writes the model
// answer, heaptree-replay plays it and writes the animation. Both run as the processes a
// teacher starts; the GIF's size is reported beside the time.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <string>

#include "bench/program_driver.h"

extern char** environ;

namespace bench {
namespace {

// 0 when the tool ran to a normal end with exit code 0; its standard output goes to outPath.
int RunTool(const char* tool, const std::string& argument, const std::string& argument2,
            const std::string& outPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::string name = tool;
    std::string first = argument;
    std::string second = argument2;
    char gif[] = "--gif";
    char* argv[] = {name.data(), first.data(), second.empty() ? nullptr : gif,
                    second.empty() ? nullptr : second.data(), nullptr};
    pid_t child;
    const int spawned = posix_spawn(&child, tool, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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
        if (RunTool(SOLVE_BINARY, folder + "/Pemrak.in", "", answer) != 0 ||
            RunTool(REPLAY_BINARY, answer, animation, "/dev/null") != 0) {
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
