#pragma once

// heaptree.exe seen and pressed from outside, as a student's mouse and keyboard would: real input
// through SendInput, and what the program shows read through the platform's own messages and
// from its memory. Nothing in the program helps.

#include <windows.h>

#include <cstdint>
#include <string>

#include "model/heap_tree.h"

namespace driver {

enum class Button { Left, Right };

// What the transcript is made of, read after the program has settled.
struct Observation {
    std::string prompt;   // the status bar's second part
    HWND box = nullptr;   // an open message box of the program, if any
    std::string caption;  // the box's caption and text
    std::string text;
    int tool = 0;  // TOOL_NONE, TOOL_REMOVE_LEAF or TOOL_SWAP
    bool buttonsEnabled = false;
    HeapTreeState model{};
};

class Target {
  public:
    ~Target();

    // Starts the exe in folder and waits for its main window. stateOffset is where the exercise
    // state lies relative to the image base (from the link map).
    bool start(const std::string& exe, const std::string& folder, std::uintptr_t stateOffset,
               std::string& error);

    // The status bar's second part as the program started, read before its first paint.
    const std::string& firstPrompt() const { return firstPrompt_; }

    bool running() const;
    // Waits until the program has dealt with everything sent to it so far, or has ended.
    void settle();
    // False when the program is ending or gone.
    bool observe(Observation& out);

    // A press and release at a point of the main window's client area; twice for a double click.
    void click(int x, int y, Button button, bool twice = false);
    // A press and release at the centre of the visible part of the control with this id (see
    // shell/control_names.h); false when there is none.
    bool clickControl(int id);
    // The main window's client area as the screen shows it, as a BMP file.
    bool saveShot(const char* path) const;
    // Enter, for the open message box.
    void pressEnter(HWND box);
    // The main window's close box.
    void clickCloseBox();
    // Waits for the program to end and gives its exit code; -1 if it does not end in time.
    int waitForExit(DWORD milliseconds);

  private:
    void pressAt(POINT screen, Button button, bool twice);
    HWND findBox() const;
    bool statusText(int part, std::string& text);

    PROCESS_INFORMATION process_{};
    HWND main_ = nullptr;
    HWND status_ = nullptr;
    HWND actions_ = nullptr;
    HWND verify_ = nullptr;
    std::uintptr_t stateOffset_ = 0;
    std::uintptr_t stateAddress_ = 0;
    void* remoteBuffer_ = nullptr;  // in the program, for messages that fill a buffer
    std::string firstPrompt_;

    // The last press, so that presses meant apart never form a double click.
    Button lastButton_ = Button::Left;
    POINT lastPoint_{-100000, -100000};
    ULONGLONG lastPressTime_ = 0;
};

}  // namespace driver
