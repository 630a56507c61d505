#pragma once

// A scripted session: runs a WinMain in this process on the headless display and feeds it a
// script of input, one step at a time, whenever the program waits for input (every message
// handled, every paint done). Checks in the script run at those moments too, also while a
// message box runs its own loop. Tests and heaptree-replay both drive the program through it.
//
// When the script runs out, the session answers an open message box with Enter, then closes the
// main window, then asks the program to quit: a script can end anywhere and the program still
// ends normally.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "win32/base/canvas.h"
#include "win32/base/observer.h"
#include "win32/display/display.h"
#include "win32/display/headless/headless_display.h"

namespace w32::testing {

using WinMainFunction = int (*)(HINSTANCE, HINSTANCE, LPSTR, int);

class Session;
using Check = std::function<void(Session&)>;

class Session : private headless::InputSource, private Observer {
  public:
    Session();
    ~Session() override;

    // Script steps. Points are client pixels of the main window (the first top-level window).
    Session& press(int x, int y, MouseButton button = MouseButton::Left);
    Session& release(int x, int y, MouseButton button = MouseButton::Left);
    Session& click(int x, int y, MouseButton button = MouseButton::Left);
    // Two left clicks 100 ms apart.
    Session& doubleClick(int x, int y);
    // A left click on the centre of the first window with this text, wherever it is by then,
    // in whichever top-level window holds it.
    Session& clickOn(const char* windowText);
    // The same for the main window's control with this id.
    Session& clickOnControl(int id);
    // A key to the front window: the open message box if there is one.
    Session& key(int virtualKey);
    Session& wait(std::uint32_t milliseconds);
    // The main window's close box.
    Session& close();
    // Runs check at the next moment the program waits; the program then handles whatever the
    // check posted or invalidated before the next step.
    Session& then(Check check);

    // Starts the fonts and stock objects ahead of any run: every run needs them and none changes
    // them, so processes forked after this (heaptree-review forks one per session) share them
    // instead of each starting them again. False when they cannot be started (said on stderr).
    static bool startFonts();

    // Starts our Win32 on the headless display, runs winMain to its end and returns its result.
    // A program that ends before every step has run stops the process with a message, so a
    // test whose checks never ran cannot pass, unless allowEarlyEnd() was called.
    int run(WinMainFunction winMain);
    // For heaptree-replay: a scenario may go on after the program has ended.
    void allowEarlyEnd() { earlyEndAllowed_ = true; }
    // For heaptree-review, which looks at no picture: the program paints as always and draws
    // nothing, so canvas(), pixel() and screenshot() have no pixels to give.
    void drawNothing() { drawing_ = false; }
    // Steps the last run never reached.
    std::size_t stepsNotRun() const { return steps_.size() - next_; }

    // Told of every message box, beep and status bar text, as they happen.
    void watch(Observer* observer) { watcher_ = observer; }

    // --- inspection, at any point ---
    HWND mainWindow() const;
    HWND messageBox() const;  // the open one, or NULL
    HWND find(const char* text) const;
    HWND findId(HWND parent, int id) const;
    // The main window's control with this id, at any depth; NULL when there is none.
    HWND findControl(int id) const;
    static bool enabled(HWND hwnd);
    static bool checked(HWND hwnd);
    static std::string text(HWND hwnd);
    static std::string statusText(HWND statusBar, int part);
    // A pixel of a top-level window's client area, as 0x00RRGGBB.
    static Pixel pixel(HWND topLevel, int x, int y);
    static Canvas canvas(HWND topLevel);
    static bool screenshot(HWND topLevel, const char* path);
    // The centre of the visible part of a window, in its top-level window's client coordinates.
    static Point centreOf(HWND hwnd);

  private:
    struct Step {
        enum class Kind { Event, ClickOn, Wait, Call } kind;
        InputEvent event;
        std::string windowText;  // for ClickOn; empty when it aims at controlId
        std::uint32_t milliseconds = 0;
        Check check;
        int controlId = 0;
    };

    bool refill() override;
    void messageBoxOpened(const char* caption, const char* text) override;
    void beeped() override;
    void statusTextChanged(HWND statusBar, int part, const char* text) override;

    Session& event(InputKind kind, int x, int y, MouseButton button, int key);
    SurfaceId mainSurface() const;
    SurfaceId frontSurface() const;
    bool finish();

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int endPhase_ = 0;
    bool earlyEndAllowed_ = false;
    bool drawing_ = true;
    Observer* watcher_ = nullptr;
};

}  // namespace w32::testing
