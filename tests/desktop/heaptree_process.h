#pragma once

// The real heaptree as the desktop tests start it: the built binary in a fresh folder with its own
// Pemrak.in, as a child of the test program (started again as `--child FOLDER`, it changes into
// the folder and becomes heaptree), so that its output, exit code and lifetime are watched by the
// same bounded waits. Presses and keys go through xdotool, as a student's would.

#include <string>

#include "tests/desktop/x_tools.h"

namespace desktop {

// xdotool matches titles as extended regular expressions: the parentheses are escaped.
constexpr const char* kMainTitle = "Arbori de tip ansamblu (heap)";
constexpr const char* kMainTitlePattern = "Arbori de tip ansamblu \\(heap\\)";
constexpr int kClientWidth = 1214;
constexpr int kClientHeight = 635;

struct Point {
    int x;
    int y;
};

// A fresh folder under $TMPDIR (or /tmp) holding one Pemrak.in; removed with everything in it.
class TreeFolder {
  public:
    explicit TreeFolder(const std::string& tree);
    ~TreeFolder();
    TreeFolder(const TreeFolder&) = delete;
    TreeFolder& operator=(const TreeFolder&) = delete;

    const std::string& path() const { return path_; }  // empty if it could not be made

  private:
    std::string path_;
};

// The child's side of `--child FOLDER`: change into the folder and become heaptree there.
int becomeHeaptree(const char* folder);
// The same for another program of the project, with one argument (none when null).
int becomeProgram(const char* folder, const char* binary, const char* argument);

// The scale the program is started with (HEAPTREE_SCALE of this test's environment, which the
// program inherits): each client pixel is a scale x scale block on the screen.
int displayScale();

// The client pixels of a window's screenshot at displayScale(): each block must be of one colour,
// else the image comes back empty.
Image clientPixels(const Image& shot);

// A press and release of a mouse button (1 left, 3 right) at a point of the window's client area
// (in client pixels, at the middle of its block on the screen), twice 100 ms apart for a double
// click; false if xdotool failed.
bool pressAt(WindowId window, Point at, int button = 1, bool twice = false);
// A key press on whatever has the keyboard; false if xdotool failed.
bool pressKey(const char* keysym);

// The ways a student closes a message box; Alt+F4 only where a window manager runs.
enum class CloseWay { Enter, Escape, Space, ClickOk, CloseBox, AltF4 };
const char* closeWayName(CloseWay way);
// Closes the box that way; false if the tool that does it failed.
bool closeBox(WindowId box, CloseWay way);
// The close box of a window, for a bare X server too; false if the helper failed.
bool sendClose(WindowId window);

}  // namespace desktop
