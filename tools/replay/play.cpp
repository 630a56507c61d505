/*
 * Loads a scenario file, prepares a temporary working folder holding its tree file, and queues the
 * scenario's lines onto a test session. LoadScenario reads the file whole and passes it to
 * ParseScenario, reporting a read or parse failure on stderr. EnterWorkFolder must run before the
 * program starts so Pemrak.in is in the current directory, and RemoveWorkFolder undoes it
 * afterwards. AddSteps turns each step into session calls, spaces input lines by inputGap, and
 * queues the caller's hooks after each input line and at state or shot lines.
 */
#include "tools/replay/play.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "shell/control_names.h"

namespace replay {

namespace {

// A folder opens like a file and fails at the first read: that is a file that cannot be read too.
bool ReadFile(const char* path, std::string& contents) {
    // Binary mode hands the parser the bytes unchanged; the parser's Trim and FileRaw deal with
    // carriage returns themselves.
    std::FILE* in = std::fopen(path, "rb");
    if (!in) return false;
    contents.clear();
    char chunk[65536];
    // Reads in 64 KiB chunks until fread returns zero, which happens both at end of file and on
    // error; ferror below tells the two apart.
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, in)) > 0;)
        contents.append(chunk, got);
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    return !failed;
}

}  // namespace

bool LoadScenario(const char* tool, const char* path, Scenario& scenario) {
    std::string text;
    if (!ReadFile(path, text)) {
        std::fprintf(stderr, "%s: cannot read %s\n", tool, path);
        return false;
    }
    ParseError error;
    // ParseScenario counts lines from 1, so a bad third line prints as tool: path:3: message.
    if (!ParseScenario(text.data(), text.size(), scenario, error)) {
        std::fprintf(stderr, "%s: %s:%d: %s\n", tool, path, error.line, error.message.c_str());
        return false;
    }
    return true;
}

bool EnterWorkFolder(const Scenario& scenario, const char* tool, std::string& folder) {
    const char* tmp = getenv("TMPDIR");
    // An empty TMPDIR counts as unset; with tool heaptree-replay and no TMPDIR the pattern is
    // /tmp/heaptree-replay.XXXXXX, whose six X mkdtemp replaces.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + tool + ".XXXXXX";
    // mkdtemp rewrites the pattern's buffer in place, so pattern holds the created folder's real
    // name afterwards.
    if (!mkdtemp(pattern.data())) return false;
    // folder is set before chdir, so a caller can still remove the created folder when moving into
    // it fails.
    folder = pattern;
    if (chdir(folder.c_str()) != 0) return false;
    if (!scenario.hasTreeFile) return true;
    // The relative name puts the file inside the new folder because of the chdir above.
    std::ofstream tree("Pemrak.in", std::ios::binary);
    tree << scenario.treeFile;
    // The stream's state after the write reports a failed open or write; the file is closed when
    // tree goes out of scope.
    return static_cast<bool>(tree);
}

void RemoveWorkFolder(std::string& folder) {
    if (folder.empty()) return;
    // Only the file EnterWorkFolder writes is unlinked before rmdir, which removes only an empty
    // folder.
    std::string treeFile = folder + "/Pemrak.in";
    unlink(treeFile.c_str());
    rmdir(folder.c_str());
    // An empty folder makes any later call return at once.
    folder.clear();
}

void AddSteps(const Scenario& scenario, w32::testing::Session& session, const PlayHooks& hooks) {
    using w32::testing::Session;
    // The hook is queued to run at its point in the session, not called now; step is captured by
    // pointer, so the scenario must outlive the run.
    const auto after = [&](const Step* step) {
        if (hooks.afterInput)
            session.then([hook = hooks.afterInput, step](Session& s) { hook(s, step); });
    };
    // The first call, with a null step, reports the program as it stands after starting, before
    // any input.
    after(nullptr);
    bool firstInput = true;
    for (const Step& step : scenario.steps) {
        const bool input = IsInput(step.command);
        if (input) {
            // The first input runs at once and each later input waits inputGap (1000 ms) after the
            // one before; wait, state and shot lines add no gap.
            if (!firstInput) session.wait(inputGap);
            firstInput = false;
        }
        switch (step.command) {
            case Command::Click:
                session.click(step.x, step.y);
                break;
            case Command::RightClick:
                session.click(step.x, step.y, w32::MouseButton::Right);
                break;
            case Command::DoubleClick:
                session.doubleClick(step.x, step.y);
                break;
            case Command::Tool:
                // step.text is remove, swap or none, the only words the parser accepts for tool.
                session.clickOnControl(ControlId(step.text));
                break;
            case Command::Verify:
                session.clickOnControl(ControlId("verify"));
                break;
            case Command::Record:
                session.clickOnControl(ControlId("record"));
                break;
            case Command::Result:
                session.clickOnControl(ControlId("result"));
                break;
            case Command::Ok:
                session.key(VK_RETURN);
                break;
            case Command::Wait:
                session.wait(step.milliseconds);
                break;
            case Command::State:
            case Command::Shot:
                if (hooks.look)
                    session.then([hook = hooks.look, &step](Session& s) { hook(s, step); });
                break;
            case Command::Close:
                session.close();
                break;
        }
        // Queued after the line's action, so afterInput sees the program's response to that line.
        if (input) after(&step);
    }
}

}  // namespace replay
