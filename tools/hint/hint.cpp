/*
 * Works out the student's next hint from a Situation alone. NextMove chooses the heapsort step the
 * tree needs next as a Plan. NextHint then refuses impossible situations, lets an open box take
 * precedence, drops a waiting pick the step does not use, and asks for the right radio button
 * before Carry words the step itself. Writer formats the step and sentence into the Hint's fixed
 * buffers, and Ring names the nodes to highlight.
 */
#include "tools/hint/hint.h"

#include <cstdarg>
#include <cstdio>

namespace hint {

namespace {

// The controls' captions as the program shows them.
constexpr const char* removeLabel = "Elim. ultima frunza";
constexpr const char* swapLabel = "Schimba(tata,desc)";
constexpr const char* noneLabel = "Anulare actiune";
constexpr const char* recordLabel = "Mem. inf. rad.";
constexpr const char* resultLabel = "Vezi rezultat";

enum class Move { Result, Remove, SiftDown, Record, RootToEnd };

// The next step of the heapsort itself, before its tool and any waiting pick are seen to.
struct Plan {
    Move move;
    int a = 0;  // SiftDown: the parent; RootToEnd: the root; Remove: the last leaf
    int b = 0;  // SiftDown: its larger child; RootToEnd: the last leaf
};

// Why a parent goes down towards this child: what the sentences say about the choice.
enum class Choice { Larger, Tie, Only };

// Called only with parent at most count/2, so the left child exists; the strict > sends ties left,
// e.g. children 8 at 2 and 8 at 3 give 2.
int LargerChild(const Situation& s, int parent) {
    const int left = 2 * parent;
    if (left + 1 <= s.count && s.value[left + 1] > s.value[left]) return left + 1;
    return left;
}

Plan NextMove(const Situation& s) {
    const int n = s.count;
    if (n == 0) return {Move::Result};
    // Without this, 9 5 7 with 9 recorded and then swapped to 7 5 9 would send 9 back up through
    // the heap scan instead of removing node 3.
    if (s.recorded && s.value[n] == s.recordedValue) return {Move::Remove, n};
    // The largest parent out of order: below it every subtree is a heap, so this is a step of
    // the bottom-up build, and a recorded root that a mistake sent down comes back up this way.
    for (int parent = n / 2; parent >= 1; --parent) {
        const int child = LargerChild(s, parent);
        if (s.value[child] > s.value[parent]) return {Move::SiftDown, parent, child};
    }
    // Here the tree is a heap, so the root is the largest value and can be recorded.
    if (!s.recorded) return {Move::Record, 1};
    if (n == 1) return {Move::Remove, 1};
    return {Move::RootToEnd, 1, n};
}

// Record and Result are command buttons that need the none tool, so they share Tool::None.
Tool ToolOf(Move move) {
    switch (move) {
        case Move::SiftDown:
        case Move::RootToEnd:
            return Tool::Swap;
        case Move::Remove:
            return Tool::Remove;
        case Move::Result:
        case Move::Record:
            break;
    }
    return Tool::None;
}

// Only is chosen whenever there is no right child; Tie compares the two children's values only.
// The order Larger, Tie, Only is what indexes the why table below.
Choice ChoiceOf(const Situation& s, int parent) {
    const int left = 2 * parent;
    if (left + 1 > s.count) return Choice::Only;
    return s.value[left] == s.value[left + 1] ? Choice::Tie : Choice::Larger;
}

// Even nodes are left children in 1-based level order.
const char* Side(int child) {
    return child % 2 == 0 ? "stang" : "drept";
}

class Writer {
  public:
    explicit Writer(Hint& hint) : hint_(hint) {}

    // A text without figures is written as it stands, never read as a format.
    void Step(const char* text) { Step("%s", text); }
    void Say(const char* text) { Say("%s", text); }

    template <typename... Args>
    void Step(const char* format, Args... args) {
        // snprintf truncates to the buffer and always ends it with a terminator, so a long
        // sentence is cut rather than overflowing.
        std::snprintf(hint_.step, sizeof hint_.step, format, args...);
    }

    template <typename... Args>
    void Say(const char* format, Args... args) {
        std::snprintf(hint_.sentence, sizeof hint_.sentence, format, args...);
    }

    void Ring(int a, int b = 0) {
        hint_.nodes[0] = a;
        hint_.nodes[1] = b;
    }

  private:
    Hint& hint_;
};

// The exchange of a parent with its larger child, nothing picked yet.
void SiftDown(Writer& w, const Situation& s, int p, int c) {
    const int vp = s.value[p];
    const int vc = s.value[c];
    w.Step("swap %d %d", p, c);
    w.Ring(p, c);
    switch (ChoiceOf(s, p)) {
        case Choice::Larger:
            w.Say(
                "Schimbati varful %d (%d) cu fiul sau %s, varful %d (%d): este fiul cel mai mare.",
                p, vp, Side(c), c, vc);
            break;
        case Choice::Tie:
            w.Say(
                "Schimbati varful %d (%d) cu fiul sau stang, varful %d (%d): fiii sunt egali, "
                "alegem pe cel stang.",
                p, vp, c, vc);
            break;
        case Choice::Only:
            w.Say(
                "Schimbati varful %d (%d) cu singurul sau fiu, varful %d (%d): este mai mare "
                "decat tatal.",
                p, vp, c, vc);
            break;
    }
}

// The same exchange with one of its two nodes already picked: only the other is left to press.
void SiftDownPicked(Writer& w, const Situation& s, int p, int c) {
    const int vp = s.value[p];
    const int vc = s.value[c];
    const Choice choice = ChoiceOf(s, p);
    // The parent is already picked, so the child is the node left to press and is ringed first.
    if (s.firstPick == p) {
        w.Step("swap %d %d", p, c);
        w.Ring(c, p);
        if (choice == Choice::Only)
            w.Say(
                "Apasati varful %d (%d), singurul fiu al varfului ales %d (%d): este mai mare "
                "decat tatal.",
                c, vc, p, vp);
        else
            w.Say("Apasati varful %d (%d), fiul %s al varfului ales %d (%d): %s.", c, vc, Side(c),
                  p, vp,
                  choice == Choice::Tie ? "fiii sunt egali, alegem pe cel stang"
                                        : "este fiul cel mai mare");
        return;
    }
    // Indexed by Choice, so its entries must stay in the enum's order.
    static const char* const why[] = {
        "varful ales este fiul sau cel mai mare",
        "fiii sunt egali, iar varful ales este cel stang",
        "varful ales este singurul sau fiu si este mai mare",
    };
    // Here the child holds the pick, so the step names it first, matching the header's rule that a
    // waiting pick leads the step.
    w.Step("swap %d %d", c, p);
    w.Ring(p, c);
    w.Say("Apasati varful %d (%d), tatal varfului ales %d (%d): %s.", p, vp, c, vc,
          why[static_cast<int>(choice)]);
}

void RootToEnd(Writer& w, const Situation& s, int n) {
    const int root = s.value[1];
    const int leaf = s.value[n];
    // Three wordings: root picked, last leaf picked, or nothing picked yet.
    if (s.firstPick == 1) {
        w.Step("swap 1 %d", n);
        w.Ring(n, 1);
        w.Say(
            "Apasati ultima frunza, varful %d (%d): radacina aleasa, cu valoarea memorata %d, "
            "trece la sfarsit.",
            n, leaf, root);
    } else if (s.firstPick == n) {
        w.Step("swap %d 1", n);
        w.Ring(1, n);
        w.Say(
            "Apasati radacina, varful 1 (%d): valoarea memorata trece in ultima frunza aleasa, "
            "varful %d (%d).",
            root, n, leaf);
    } else {
        w.Step("swap 1 %d", n);
        w.Ring(1, n);
        w.Say(
            "Schimbati radacina, varful 1 (%d), cu ultima frunza, varful %d (%d): valoarea "
            "memorata trece la sfarsit.",
            root, n, leaf);
    }
}

void Carry(Writer& w, const Situation& s, const Plan& plan) {
    switch (plan.move) {
        case Move::Result:
            w.Step("result");
            w.Say("Apasati \"%s\": arborele nu mai are varfuri, rezultatul final este gata.",
                  resultLabel);
            break;
        case Move::Remove:
            w.Step("remove %d", plan.a);
            w.Ring(plan.a);
            // plan.a is 1 only when one node is left, through either removal rule of NextMove.
            if (plan.a == 1)
                w.Say("Eliminati ultimul varf ramas, varful 1 (%d): valoarea lui este memorata.",
                      s.value[1]);
            else
                w.Say("Eliminati ultima frunza, varful %d (%d): valoarea ei este memorata.", plan.a,
                      s.value[plan.a]);
            break;
        case Move::SiftDown:
            if (s.firstPick == plan.a || s.firstPick == plan.b)
                SiftDownPicked(w, s, plan.a, plan.b);
            else
                SiftDown(w, s, plan.a, plan.b);
            break;
        case Move::Record:
            w.Step("record");
            w.Ring(1);
            if (s.count == 1)
                w.Say("Apasati \"%s\": a ramas un singur varf, %d, il memoram.", recordLabel,
                      s.value[1]);
            else
                w.Say(
                    "Apasati \"%s\": arborele este ansamblu, iar radacina %d este cea mai mare "
                    "dintre cele %d valori.",
                    recordLabel, s.value[1], s.count);
            break;
        case Move::RootToEnd:
            RootToEnd(w, s, plan.b);
            break;
    }
}

// The radio button the plan needs, named with the step it leads to.
void ChooseTool(Writer& w, const Situation& s, const Plan& plan) {
    switch (ToolOf(plan.move)) {
        case Tool::Swap:
            w.Step("tool swap");
            w.Ring(plan.a, plan.b);
            w.Say("Alegeti \"%s\": urmeaza schimbarea varfului %d (%d) cu varful %d (%d).",
                  swapLabel, plan.a, s.value[plan.a], plan.b, s.value[plan.b]);
            break;
        case Tool::Remove:
            w.Step("tool remove");
            w.Ring(plan.a);
            w.Say("Alegeti \"%s\": urmeaza eliminarea ultimei frunze, varful %d (%d).", removeLabel,
                  plan.a, s.value[plan.a]);
            break;
        case Tool::None: {
            // The none tool serves both command buttons. If it is already checked yet the buttons
            // are disabled, the student must press it again.
            const char* button = plan.move == Move::Record ? recordLabel : resultLabel;
            w.Step("tool none");
            if (s.tool == Tool::None)
                w.Say("Apasati din nou \"%s\": butonul \"%s\" este inactiv.", noneLabel, button);
            else
                w.Say("Alegeti \"%s\": butonul \"%s\" functioneaza doar cu ea.", noneLabel, button);
            break;
        }
    }
}

bool Possible(const Situation& s) {
    // A pick must lie within the current count; 0 means no pick.
    if (s.count < 0 || s.count > maxNodeCount) return false;
    if (s.firstPick < 0 || s.firstPick > s.count) return false;
    // Rejects a tool value outside the three named ones.
    return s.tool == Tool::None || s.tool == Tool::Swap || s.tool == Tool::Remove;
}

// Only a swap step uses a pick; the remove tool never keeps one.
bool UsesPick(const Plan& plan, int pick) {
    return ToolOf(plan.move) == Tool::Swap && (pick == plan.a || pick == plan.b);
}

}  // namespace

Hint NextHint(const Situation& s) {
    Hint hint{};
    Writer w(hint);
    if (!Possible(s)) {
        w.Say("Nu exista indiciu: programul nu poate ajunge in aceasta stare.");
        return hint;
    }
    // While a box is open no other press reaches the program, so nothing else is worth suggesting.
    if (s.boxOpen) {
        w.Step("ok");
        w.Say("Apasati OK in mesajul deschis: pana atunci programul nu primeste alte apasari.");
        return hint;
    }
    const Plan plan = NextMove(s);
    // Only the swap tool keeps a pick; any tool press drops it.
    const bool pickWaits = s.tool == Tool::Swap && s.firstPick != 0;
    // A pick that the step cannot use, or that waits while another tool's step is due, must be
    // cancelled first.
    if (pickWaits && !UsesPick(plan, s.firstPick)) {
        w.Step("tool none");
        w.Ring(s.firstPick);
        w.Say(
            "Apasati \"%s\" ca sa renuntati la varful ales %d (%d): pasul urmator nu il "
            "foloseste.",
            noneLabel, s.firstPick, s.value[s.firstPick]);
        return hint;
    }
    const Tool tool = ToolOf(plan.move);
    // The command buttons follow the presses on the tool panel, not its check marks.
    if (tool != s.tool || (tool == Tool::None && !s.commandsEnabled)) {
        ChooseTool(w, s, plan);
        return hint;
    }
    // The tool matches and no stray pick waits, so the step itself is given.
    Carry(w, s, plan);
    return hint;
}

}  // namespace hint
