/*
 * Judges a replayed session by comparing snapshots of the program's global HeapTree around each
 * input line and by reading the message boxes and status prompts it shows. Start takes the first
 * snapshot and the initial values. After each input line AfterInput compares the new snapshot with
 * the last to find an exchange, a removal of the last leaf or a record of the root, and turns
 * every box opened during the line into a remark. Observer callbacks only collect boxes and the
 * swap flag, which AfterInput consumes and resets, so it must run after every input line.
 */
#include "tools/review/judge.h"

#include <algorithm>
#include <cstring>

#include "model/edits.h"
#include "model/heap_tree.h"
#include "shell/main_window.h"
#include "tools/heapsort/heapsort_steps.h"

namespace review {

namespace {

using replay::Command;
using replay::Step;

// What the program says, as the judge recognises it.
constexpr const char* swapDonePrompt = " Selectati primul varf";
// Boxes are identified by exact comparison of caption and text with these strings.
constexpr const char* recordCaption = "Memorare informatie";
constexpr const char* notHeapText = "Nu ati transformat arborele in ansamblu";
constexpr const char* recordedText = "S-a memorat informatia radacinii";
constexpr const char* removeCaption = "Eliminare frunza";
constexpr const char* swapCaption = "Interschimbare informatii";
constexpr const char* firstMissedText = "Nu ati selectat primul varf";
constexpr const char* verifyCaption = "Verificare proprietate";
constexpr const char* isHeapText = "Arborele este ansamblu (heap)";

std::string Node(int node, int value) {
    return "varful " + std::to_string(node) + " (" + std::to_string(value) + ")";
}

std::string Nodes(int count) {
    return std::to_string(count) + (count == 1 ? " varf" : " varfuri");
}

// The node the line's press picked: a click, or a double click's first press.
int PressedNode(const Step& step) {
    // Right clicks and other commands pick no node; callers here treat 0 as a press outside every
    // node.
    if (step.command != Command::Click && step.command != Command::DoubleClick) return 0;
    return NodeAt(step.x, step.y);
}

// Counts the model's parent-child exchanges and its moves of the root to the end, as exchanges_
// counts every completed swap, the root-to-end one included.
int ModelExchanges(const std::vector<int>& values) {
    int count = 0;
    for (const heapsort::Step& step : heapsort::HeapsortSteps(values))
        if (step.move == heapsort::Move::Exchange || step.move == heapsort::Move::MoveRootToEnd)
            ++count;
    return count;
}

}  // namespace

const char* MistakeName(Mistake mistake) {
    switch (mistake) {
        case Mistake::NotParentChild:
            return "not-parent-child";
        case Mistake::ChildNotLarger:
            return "child-not-larger";
        case Mistake::SmallerChild:
            return "smaller-child";
        case Mistake::RecordNotHeap:
            return "record-not-heap";
        case Mistake::RemoveNotRecorded:
            return "remove-not-recorded";
        case Mistake::RemoveNotMax:
            return "remove-not-max";
        case Mistake::WrongLeaf:
            return "wrong-leaf";
        case Mistake::MissedNode:
            return "missed-node";
    }
    // Reached only for a value outside the listed enumerators.
    return "?";
}

std::string RemarkLine(const Remark& r) {
    std::string line = "linia " + std::to_string(r.line) + ": " + r.what;
    // A mistake reads like linia 4: what -- greseala smaller-child: why.
    if (r.isMistake) line += std::string(" -- greseala ") + MistakeName(r.mistake) + ": " + r.why;
    return line;
}

std::string SummaryLine(const char* path, const Summary& s) {
    const auto yesNo = [](bool yes) { return yes ? "da" : "nu"; };
    return std::string(path) + ": sortare completa " + yesNo(s.complete) + ", rezultat crescator " +
           yesNo(s.ascending) + ", interschimbari " + std::to_string(s.exchanges) +
           " (raspunsul model " + std::to_string(s.modelExchanges) + "), greseli " +
           std::to_string(s.mistakes);
}

Judge::Tree Judge::Now() {
    Tree t;
    t.count = HeapTree.nodeCount;
    // All nodeSlotCount slots are copied, so slot 0 goes unused and node i sits at value[i].
    t.value.assign(HeapTree.value, HeapTree.value + nodeSlotCount);
    t.firstPick = HeapTree.firstPick;
    // recorded[n] tells whether the root of the n-node tree has been recorded: a record with 5
    // nodes turns recorded[5] true.
    t.recorded.assign(HeapTree.rootRecorded, HeapTree.rootRecorded + nodeSlotCount);
    return t;
}

void Judge::Start() {
    before_ = Now();
    // Slot 0 is skipped, so initial_ holds nodes 1 to count in tree order.
    initial_.assign(before_.value.begin() + 1, before_.value.begin() + 1 + before_.count);
    boxes_.clear();
    swapDone_ = false;
}

void Judge::messageBoxOpened(const char* caption, const char* text) {
    // Boxes are only collected here; AfterInput judges them against the tree as it was before the
    // line.
    boxes_.push_back({caption, text});
}

void Judge::statusTextChanged(HWND statusBar, int part, const char* text) {
    // The prompt asking for the first node again marks a swap completed during this line.
    if (statusBar == hwndStatus && part == 1 && std::strcmp(text, swapDonePrompt) == 0)
        swapDone_ = true;
}

void Judge::AfterInput(const Step& step) {
    const Tree after = Now();
    // A completed swap with a first pick already made before the line means this line's press
    // picked the second node.
    if (swapDone_ && before_.firstPick != 0) Exchange(step);
    // One node fewer means the last leaf was removed.
    if (after.count == before_.count - 1) Removal(step.line);
    // Same size with recorded[n] newly true means the root was just recorded: with 5 nodes,
    // recorded[5] false before and true after.
    if (after.count == before_.count && after.recorded[after.count] &&
        !before_.recorded[before_.count])
        Record(step.line);
    for (const Box& box : boxes_)
        BoxAnswer(step, box);
    // The after snapshot becomes the baseline for the next line; boxes and the swap flag belong to
    // one line only.
    before_ = after;
    boxes_.clear();
    swapDone_ = false;
}

void Judge::Exchange(const Step& step) {
    ++exchanges_;
    const Tree& t = before_;
    const int a = t.firstPick;
    const int b = PressedNode(step);
    const int n = t.count;
    std::string what = "interschimba " + Node(a, t.value[a]) + " cu " + Node(b, t.value[b]);
    // Exchanging root 1 with last node n once the n-node root is recorded is the move of the
    // maximum to the end, judged correct without the parent rules.
    if (std::min(a, b) == 1 && std::max(a, b) == n && t.recorded[n]) {
        Add(step.line, what + ": radacina memorata trece la sfarsit");
        return;
    }
    if (a == b) {
        AddMistake(step.line, what, Mistake::NotParentChild,
                   "varful " + std::to_string(a) + " cu el insusi");
        return;
    }
    // With 1-based numbering node i's parent is i/2: 3 with 6 or 7 passes, 2 with 3 fails.
    if (a / 2 != b && b / 2 != a) {
        AddMistake(
            step.line, what, Mistake::NotParentChild,
            "varfurile " + std::to_string(a) + " si " + std::to_string(b) + " nu sunt tata si fiu");
        return;
    }
    // After the parent check the smaller number is the parent.
    const int parent = std::min(a, b);
    const int child = std::max(a, b);
    // Equal values count as not larger.
    if (t.value[child] <= t.value[parent]) {
        AddMistake(step.line, what, Mistake::ChildNotLarger,
                   "fiul " + Node(child, t.value[child]) + " nu este mai mare decat tatal " +
                       Node(parent, t.value[parent]));
        return;
    }
    // Siblings are 2k and 2k+1: child 6 has sibling 7, child 7 has sibling 6.
    const int sibling = child % 2 == 0 ? child + 1 : child - 1;
    // A sibling beyond n is absent; an equal sibling is allowed, only a strictly larger one is a
    // mistake.
    if (sibling <= n && t.value[sibling] > t.value[child]) {
        AddMistake(step.line, what, Mistake::SmallerChild,
                   "fratele " + Node(sibling, t.value[sibling]) + " este mai mare decat fiul " +
                       Node(child, t.value[child]) + ": tatal se schimba cu fiul cel mai mare");
        return;
    }
    Add(step.line, what);
}

void Judge::Removal(int line) {
    const Tree& t = before_;
    const int n = t.count;
    const std::string what = "elimina ultima frunza, " + Node(n, t.value[n]);
    // A removal is correct only when the n-node root was recorded and the last leaf holds the
    // value recorded last, the one moved there from the root.
    if (!t.recorded[n]) {
        AddMistake(line, what, Mistake::RemoveNotRecorded,
                   "radacina arborelui cu " + Nodes(n) + " nu a fost memorata");
    } else if (recordedValues_.empty() || t.value[n] != recordedValues_.back()) {
        // With nothing recorded yet the message names 0.
        const int last = recordedValues_.empty() ? 0 : recordedValues_.back();
        AddMistake(line, what, Mistake::RemoveNotMax,
                   "ultima frunza nu tine valoarea memorata " + std::to_string(last) +
                       " (radacina nu a fost schimbata cu ea), asa ca " +
                       std::to_string(t.value[n]) + " se pierde din sortare");
    } else {
        Add(line, what);
    }
}

void Judge::Record(int line) {
    // The root's value before the line is the value the program recorded.
    recordedValues_.push_back(before_.value[1]);
    Add(line, "memoreaza radacina " + std::to_string(before_.value[1]) + " a arborelui cu " +
                  Nodes(before_.count));
}

void Judge::BoxAnswer(const Step& step, const Box& box) {
    const Tree& t = before_;
    // A refused record names the first child, in node order, larger than its parent, as the
    // reason.
    if (box.caption == recordCaption && box.text == notHeapText) {
        std::string why = "arborele nu este ansamblu";
        for (int child = 2; child <= t.count; ++child) {
            if (t.value[child / 2] >= t.value[child]) continue;
            why += ": fiul " + Node(child, t.value[child]) + " este mai mare decat tatal " +
                   Node(child / 2, t.value[child / 2]);
            break;
        }
        AddMistake(step.line, "memorare refuzata", Mistake::RecordNotHeap, why);
    } else if (box.caption == recordCaption && box.text != recordedText) {
        Add(step.line, "memorare refuzata: " + box.text);
    } else if (box.caption == removeCaption) {
        const int node = PressedNode(step);
        // Three cases: an empty tree, a press outside every node, or a press on a node other than
        // the last leaf n.
        std::string why = t.count == 0 ? std::string("arborele nu mai are varfuri")
                          : node == 0
                              ? "apasare in afara varfurilor; ultima frunza este varful " +
                                    std::to_string(t.count)
                              : "apasare pe " + Node(node, t.value[node]) +
                                    ", nu pe ultima frunza, varful " + std::to_string(t.count);
        AddMistake(step.line, "eliminare refuzata", Mistake::WrongLeaf, why);
    } else if (box.caption == swapCaption) {
        // The box text tells whether the first or second press missed; a second-press miss names
        // the node picked first.
        const bool first = box.text == firstMissedText;
        std::string why = first ? std::string("prima apasare nu a nimerit niciun varf")
                                : "a doua apasare nu a nimerit niciun varf (primul ales: " +
                                      Node(t.firstPick, t.value[t.firstPick]) + ")";
        AddMistake(step.line, "interschimbare refuzata", Mistake::MissedNode, why);
    } else if (box.caption == verifyCaption) {
        Add(step.line, box.text == isHeapText ? "verifica: arborele este ansamblu"
                                              : "verifica: arborele nu este ansamblu");
    }
}

void Judge::Add(int line, std::string what) {
    // RemarkLine ignores mistake when isMistake is false, so the default is never shown.
    remarks_.push_back({line, std::move(what), false, Mistake::NotParentChild, {}});
}

void Judge::AddMistake(int line, std::string what, Mistake mistake, std::string why) {
    remarks_.push_back({line, std::move(what), true, mistake, std::move(why)});
}

Summary Judge::summary() const {
    Summary s;
    s.exchanges = exchanges_;
    s.modelExchanges = ModelExchanges(initial_);
    s.mistakes = static_cast<int>(std::count_if(remarks_.begin(), remarks_.end(),
                                                [](const Remark& r) { return r.isMistake; }));
    // The result lists the newest record first.
    std::vector<int> result(recordedValues_.rbegin(), recordedValues_.rend());
    // Records 9, 7, 4 give the result 4, 7, 9, which is ascending; nothing recorded is not.
    s.ascending = !result.empty() && std::is_sorted(result.begin(), result.end());
    std::vector<int> all = initial_;
    std::vector<int> recorded = recordedValues_;
    // Sorted copies compare as multisets: complete needs an empty tree and every initial value
    // recorded as often as it occurs.
    std::sort(all.begin(), all.end());
    std::sort(recorded.begin(), recorded.end());
    s.complete = before_.count == 0 && recorded == all;
    return s;
}

}  // namespace review
