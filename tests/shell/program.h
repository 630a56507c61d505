#pragma once

// Whole-program sessions: the real WinMain on the headless display, in a fresh folder with its
// own Pemrak.in, with what the student notices recorded as heaptree-replay's transcript lines:
//   box "CAPTION" "TEXT"     beep     prompt "TEXT"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tools/replay/transcript.h"
#include "win32/testing/session.h"

namespace test {

class Program : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes Pemrak.in in the session's folder.
    void treeFile(const std::string& contents);
    // Runs the program with the session's script; returns its exit code.
    int run();

    // Lines recorded from here on.
    void forget() { lines.clear(); }

    w32::testing::Session session;
    std::vector<std::string> lines;
    replay::Transcript transcript{[this](const std::string& line) { lines.push_back(line); }};

  private:
    std::string folder_;
    std::string previous_;
};

// Node centres of the layout, by index.
POINT nodeCentre(int node);

constexpr w32::Pixel kRed = 0xFF0000;
constexpr w32::Pixel kWhite = 0xFFFFFF;
constexpr w32::Pixel kBlack = 0x000000;
constexpr w32::Pixel kBackground = 0xC8C8C8;  // the class brush, COLOR_SCROLLBAR

}  // namespace test
