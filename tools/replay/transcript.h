#pragma once

// The transcript: what a student would notice, one line each, in the order it happens.

#include <functional>
#include <string>

#include "win32/base/observer.h"

namespace replay {

// Each line without its line break. heaptree-replay prints them; the shell tests keep them.
using LineSink = std::function<void(const std::string& line)>;

class Transcript : public w32::Observer {
  public:
    // Lines go to standard output.
    Transcript();
    explicit Transcript(LineSink sink) : sink_(std::move(sink)) {}

    void messageBoxOpened(const char* caption, const char* text) override;
    void beeped() override;
    void statusTextChanged(HWND statusBar, int part, const char* text) override;

    // The exercise as the student sees it: tool, command buttons, tree, pick and result.
    static void PrintState();
    static void PrintExit(int code);

  private:
    LineSink sink_;
};

}  // namespace replay
