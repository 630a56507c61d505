// The web edition's entry: the program exactly as heaptree runs it, on the page's display. Two
// ways to run, chosen by the page:
//
//   (no argument)  the student's session: what the student does is written as a scenario by
//                  heaptree-record's own recorder, for "Salveaza sesiunea", and followed line by
//                  line for undo and the live review. When the page left a session so far in
//                  /prefix.scenario (an undo, a return from the model answer), it is played
//                  first, quietly, and the session file goes on from it.
//   --solution     heaptree-solve's model answer to the tree is written to /solutie.scenario for
//                  the page to play step by step; the student's presses go nowhere.
//   --review NAME  the teacher's page: the session file in /prefix.scenario played quietly on
//                  its own tree, and heaptree-review's verdict on it written under NAME
//                  (teacher_interface.h).
//   --playback K   the teacher's page: the session file's first K lines played on its own tree,
//                  to be watched; the teacher's presses go nowhere.
//   --tools        the program does not run: the page only calls the teacher's functions.
//
// Otherwise the page writes the tree file before the program starts.

#include <emscripten.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/heap_tree.h"
#include "model/tree_file.h"
#include "shell/tree_drawing.h"
#include "tools/record/recorder.h"
#include "tools/record/tree_lines.h"
#include "tools/solve/model_answer.h"
#include "web/live_session.h"
#include "web/memory_files.h"
#include "web/page_interface.h"
#include "web/scripted_input.h"
#include "web/teacher_interface.h"
#include "win32/system/startup.h"

namespace {

constexpr char prefixPath[] = "/prefix.scenario";
constexpr char solutionPath[] = "/solutie.scenario";

std::FILE* session = nullptr;
const char* reviewName = nullptr;  // --review: the file's name in the verdict
int playbackLines = -1;            // --playback: only the session's lines up to this one
int sessionLines = 0;              // lines in the session file so far
replay::Step recordedLine;
bool lineWaiting = false;  // recordedLine is to be judged when the program next waits

int CountLines(const std::string& text) {
    int lines = 0;
    for (char c : text)
        if (c == '\n') ++lines;
    return lines;
}

void LineRecorded(const char* line) {
    replay::Scenario parsed;
    replay::ParseError error;
    ++sessionLines;
    if (!replay::ParseScenario(line, std::strlen(line), parsed, error) || parsed.steps.empty())
        return;
    recordedLine = parsed.steps.front();
    recordedLine.line = sessionLines;
    lineWaiting = true;
}

bool linesDone = false;  // since the page was last told

void LinePlayed(const replay::Step& step) {
    web::LineDone(step);
    linesDone = true;
}

void Waiting() {
    if (lineWaiting) {
        lineWaiting = false;
        LinePlayed(recordedLine);
    }
    if (reviewName && !web::Playing()) web::WriteReview(reviewName);
    if (!linesDone) return;
    linesDone = false;
    web::TellPageLineDone();
}

void StartRecording() {
    if (session) record::StartRecording(session);
}

// The session so far, played quietly; false when there is none to play.
bool PlaySessionSoFar() {
    std::string text;
    if (!web::ReadWholeFile(prefixPath, text)) return false;
    replay::Scenario prefix;
    replay::ParseError error;
    if (!replay::ParseScenario(text.data(), text.size(), prefix, error)) {
        std::fprintf(stderr, "%s:%d: %s\n", prefixPath, error.line, error.message.c_str());
        return false;
    }
    if (!text.empty() && text.back() != '\n') text += '\n';
    // Flushed at once: the page reads the session file before the student's next line.
    if (session) {
        std::fputs(text.c_str(), session);
        std::fflush(session);
    }
    sessionLines = CountLines(text);
    if (playbackLines >= 0) {
        std::vector<replay::Step> shown;
        for (const replay::Step& step : prefix.steps)
            if (step.line <= playbackLines) shown.push_back(step);
        prefix.steps = shown;
    }
    web::PlaySteps(prefix.steps, true);
    if (!web::Playing()) StartRecording();
    return true;
}

int RunSession() {
    web::PlayListener listener;
    listener.started = web::SessionStarted;
    listener.linePlayed = LinePlayed;
    listener.quietEnded = StartRecording;
    listener.waiting = Waiting;
    const w32::Display& recording = record::RecordingDisplay(w32::defaultDisplay());
    record::SetLineListener(LineRecorded);
    if (!w32::startup(web::ScriptedDisplay(recording, listener))) return 1;
    // The page's memory file system: if even this fails, the program runs unrecorded.
    session = std::fopen(web::sessionPath, "w");
    if (!PlaySessionSoFar()) {
        if (session) {
            record::WriteTreeLines(treeFileName, session);
            std::fflush(session);
            std::string written;
            web::ReadWholeFile(web::sessionPath, written);
            sessionLines = CountLines(written);
        }
        StartRecording();
    }
    static char commandLine[] = "";
    const int exitCode =
        WinMain(reinterpret_cast<HINSTANCE>(0x400000), nullptr, commandLine, SW_SHOWDEFAULT);
    // A session that closes the program is judged up to there.
    if (reviewName) web::WriteReview(reviewName);
    w32::shutdown();
    if (session) std::fclose(session);
    return exitCode;
}

int RunSolution() {
    LoadTreeFrom(treeFileName);
    if (HeapTree.nodeCount <= tallestDrawableTree) {
        if (std::FILE* answer = std::fopen(solutionPath, "w")) {
            WriteModelAnswer(answer, AnswerOptions{});
            std::fclose(answer);
        }
    }
    HeapTree = HeapTreeState{};
    if (!w32::startup(web::ScriptedDisplay(w32::defaultDisplay(), web::PlayListener{}))) return 1;
    web::BlockPageInput(true);
    static char commandLine[] = "";
    const int exitCode =
        WinMain(reinterpret_cast<HINSTANCE>(0x400000), nullptr, commandLine, SW_SHOWDEFAULT);
    w32::shutdown();
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    // exit, not return: main has been suspended while waiting, and only exit tells the page.
    if (std::strcmp(mode, "--solution") == 0) std::exit(RunSolution());
    if (std::strcmp(mode, "--tools") == 0) emscripten_exit_with_live_runtime();
    if (std::strcmp(mode, "--review") == 0 && argc > 2) {
        if (!web::TreeFromSession()) std::exit(2);
        reviewName = argv[2];
    }
    if (std::strcmp(mode, "--playback") == 0 && argc > 2) {
        if (!web::TreeFromSession()) std::exit(2);
        playbackLines = std::atoi(argv[2]);
        web::BlockPageInput(true);
    }
    std::exit(RunSession());
}
