#pragma once

// A scenario played through the program in this process, as heaptree-replay plays it: in a fresh
// temporary folder holding its tree file, each line turned into the session's input, a second
// apart. heaptree-replay and heaptree-review both play scenarios through this.

#include <cstdint>
#include <functional>
#include <string>

#include "tools/replay/scenario.h"
#include "win32/testing/session.h"

namespace replay {

// Between two input lines the clock moves on by this much: separate lines never form a double
// click.
inline constexpr std::uint32_t inputGap = 1000;

// Reads and checks a scenario file; false when it cannot, after tool has said why on stderr,
// naming the file and, for a bad line, the line.
bool LoadScenario(const char* tool, const char* path, Scenario& scenario);

// Makes a fresh temporary folder, writes the scenario's Pemrak.in there and moves into it.
bool EnterWorkFolder(const Scenario& scenario, const char* tool, std::string& folder);
// Removes the folder and what EnterWorkFolder put in it; folder becomes empty.
void RemoveWorkFolder(std::string& folder);

struct PlayHooks {
    // Once the program has started (step null) and after each input line, when the program next
    // waits: what the student sees by then.
    std::function<void(w32::testing::Session&, const Step*)> afterInput;
    // A state or shot line, at its moment.
    std::function<void(w32::testing::Session&, const Step&)> look;
};

// Adds the scenario's lines to the session; the steps must outlive its run.
void AddSteps(const Scenario& scenario, w32::testing::Session& session, const PlayHooks& hooks);

}  // namespace replay
