// The program when the display refuses it a window: without its main window it ends with one
// line and exit code 1; without a message box it goes on with its owner usable.

#include <gtest/gtest.h>

#include <string>

#include "program.h"
#include "shell/control_names.h"
#include "win32/display/headless/headless_display.h"

namespace {

using w32::testing::Session;

struct RefusalCase {
    const char* name;
    int surfacesGranted;  // before the display refuses
    bool verify;          // press the verify button, which opens a box
    int exitCode;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr char kRefusalLine[] =
    "heaptree: cannot open a window (the headless display refused it)\n";

class DisplayRefuses : public test::Program, public testing::WithParamInterface<RefusalCase> {};

TEST_P(DisplayRefuses, AWindowWithOneLine) {
    const RefusalCase& c = GetParam();
    treeFile("5 3 8");
    w32::headless::refuseSurfacesAfter(c.surfacesGranted);
    if (c.verify) {
        session.clickOnControl(ControlId("verify")).then([](Session& s) {
            EXPECT_EQ(s.messageBox(), nullptr);
            EXPECT_TRUE(Session::enabled(s.mainWindow()));
        });
    }
    testing::internal::CaptureStderr();
    const int code = run();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), kRefusalLine);
    EXPECT_EQ(code, c.exitCode);
}

const RefusalCase refusals[] = {
    {"MainWindow", 0, false, 1},
    {"MessageBox", 1, true, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, DisplayRefuses, testing::ValuesIn(refusals),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
