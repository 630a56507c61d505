#pragma once

// The student's session in few characters, for a learning platform's suspend_data (SCORM 1.2
// keeps at most 4,096): a press on a node or on a named control, a tool, ok, each one character;
// any other press its command and point in eight. Decoded, the lines replay to the same state:
// a press that hit node k becomes a press on k's centre, which hits k whenever the original hit
// it (only nodes whose centre no other node's reach covers are written so), and a press on a
// named control becomes that control's scenario word. Comments (steps taken back, notes) and the
// lines that are not input are left out: what they did is nothing.

#include <cstddef>
#include <string>

namespace web {

// The largest session the page keeps in the platform.
inline constexpr std::size_t compactSessionLimit = 4096;

// The input lines of a scenario, encoded. The tree file (Pemrak.in) gives the nodes' centres and
// the running program the controls'. False, with out empty, when the text is not a scenario.
bool EncodeSession(const std::string& scenario, std::string& out);

// The scenario the encoding came from: the tree file's lines, then its input lines. False with
// the offending character's position (from 1) in badAt.
bool DecodeSession(const std::string& code, std::string& out, int& badAt);

}  // namespace web
