/*
 * Writes the model answer as a scenario. WriteModelAnswer has AnswerWriter print the tree's values
 * as file lines and a build heading, then one explanation for each step that
 * heapsort::HeapsortSteps derives from the values in level order. Each step becomes a Romanian
 * comment followed by the presses that carry it out, with clicks placed at the node centres stored
 * in HeapTree. The writer remembers the last tool it wrote and whether the current step pressed
 * anything, so that with shots on a numbered shot line follows each such step. HeapTree must
 * already hold the loaded tree.
 */
#include "tools/solve/model_answer.h"

#include <cstdio>
#include <string>
#include <vector>

#include "model/heap_tree.h"
#include "tools/heapsort/heapsort_steps.h"

namespace {

using heapsort::Move;
using heapsort::Step;

// With 20 values, i=1 starts "file v1", i=16 ends that line, i=17 starts a second "file" line and
// i=20 ends it as the last value.
constexpr int valuesPerFileLine = 16;

// The order must match the names table in ChooseTool, which is indexed by the enum's value.
enum class Tool { None, Swap, Remove };

class AnswerWriter {
  public:
    // options_ is kept as a reference, so the options must outlive the writer; WriteModelAnswer
    // holds both within one call.
    AnswerWriter(std::FILE* out, const AnswerOptions& options) : out_(out), options_(options) {}

    void Tree() {
        // A line break in the file's name would end the comment and start a command.
        std::string name = options_.treeName;
        // Control characters and every byte from 0x7F up become '?', so a name with a two-byte
        // UTF-8 letter prints two question marks.
        for (char& c : name)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
                c = '?';
        std::fprintf(out_,
                     "# Raspunsul model: sortarea prin ansamblu (heapsort) a arborelui din %s, "
                     "cu %d %s.\n",
                     name.c_str(), HeapTree.nodeCount,
                     HeapTree.nodeCount == 1 ? "varf" : "varfuri");
        std::fputs("# Valorile, in ordinea nivelurilor: radacina, fiii ei, apoi nepotii...\n",
                   out_);
        for (int i = 1; i <= HeapTree.nodeCount; ++i) {
            const bool first = (i - 1) % valuesPerFileLine == 0;
            const bool last = i % valuesPerFileLine == 0 || i == HeapTree.nodeCount;
            std::fprintf(out_, first ? "file %d" : " %d", HeapTree.value[i]);
            if (last) std::fputc('\n', out_);
        }
    }

    void Explain(const Step& step) {
        switch (step.move) {
            case Move::Exchange:
                Exchange(step);
                break;
            case Move::Stays:
                Stays(step);
                break;
            case Move::Verify:
                Heading("Pasul 2: verificam ca arborele a devenit ansamblu (heap).");
                CommandButton("verify");
                break;
            case Move::Record:
                // The first record comes while all nodes remain (count equals nodeCount), so step
                // 3's heading is written once, just before it.
                if (step.count == HeapTree.nodeCount) {
                    Heading(
                        "Pasul 3: cat timp mai sunt varfuri, memoram radacina, cea mai mare "
                        "valoare ramasa;");
                    Comment(
                        "apoi o mutam in locul ultimei frunze, eliminam frunza si refacem "
                        "ansamblul.");
                }
                if (step.count == 1)
                    Comment("A ramas un singur varf, %d: il memoram", step.value);
                else
                    Comment("Radacina %d este cea mai mare dintre cele %d valori ramase: o memoram",
                            step.value, step.count);
                ChooseTool(Tool::None, true);
                Press("record");
                Press("ok");
                break;
            case Move::MoveRootToEnd:
                Comment("Mutam radacina %d in ultima frunza (varful %d), iar %d urca in radacina",
                        step.value, step.other, step.otherValue);
                Swap(step);
                break;
            case Move::RemoveLast:
                Comment("Eliminam ultima frunza (varful %d, valoarea %d): este deja memorata",
                        step.node, step.value);
                ChooseTool(Tool::Remove);
                Click(step.node);
                break;
            case Move::Result:
                Heading("Pasul 4: rezultatul final, valorile memorate in ordine crescatoare.");
                CommandButton("result");
                break;
        }
        // Only steps that pressed something get a shot. A Stays step writes just a comment, so
        // shots_ stays consecutive: step-001, step-002, and so on.
        if (pressed_ && options_.shots) std::fprintf(out_, "shot step-%03d.png\n", ++shots_);
        pressed_ = false;
    }

    // WriteModelAnswer passes false for a tree of at most one node. Otherwise the comment names
    // the last parent as nodeCount/2, for example node 3 in a seven-node tree.
    void BuildHeading(bool anyParent) {
        if (!anyParent) {
            Heading("Pasul 1: un singur varf este deja ansamblu (heap).");
            return;
        }
        Heading("Pasul 1: construim ansamblul (max-heap) de jos in sus.");
        Comment(
            "Fiecare tata, de la ultimul (varful %d) pana la radacina, coboara cat timp are un fiu "
            "mai mare: schimba locul cu cel mai mare dintre fii.",
            HeapTree.nodeCount / 2);
    }

  private:
    // In level order the children of node k are 2k and 2k+1, so an even child index is the left
    // son and an odd one is the right.
    const char* ChildSide(const Step& step) { return step.other % 2 == 0 ? "stang" : "drept"; }

    void Exchange(const Step& step) {
        const char* tie = step.equalChildren ? " (fiii sunt egali: alegem pe cel stang)" : "";
        // Only a sort-phase sift of the root, at its first level, is worded as the root coming
        // down. Every other case names the node and value, adding "mai departe" once the value has
        // already moved down a level.
        if (step.level == 0 && step.node == 1 && !step.building)
            Comment("Radacina %d coboara: fiul %s %d este mai mare%s", step.value, ChildSide(step),
                    step.otherValue, tie);
        else
            Comment("Varful %d (%d) coboara%s: fiul %s %d este mai mare%s", step.node, step.value,
                    step.level > 0 ? " mai departe" : "", ChildSide(step), step.otherValue, tie);
        Swap(step);
    }

    void Stays(const Step& step) {
        char why[80];
        // A parent stays when no child is larger, so larger selects between the greater-than
        // wording and the equal wording. snprintf cuts the text to the 80 bytes of why.
        const bool larger = step.value > step.otherValue;
        if (step.children == 1)
            std::snprintf(why, sizeof why,
                          larger ? "este mai mare decat singurul sau fiu, %d"
                                 : "singurul sau fiu, %d, ii este egal, nu mai mare",
                          step.otherValue);
        else
            std::snprintf(why, sizeof why,
                          larger ? "este mai mare decat fiii sai (cel mai mare: %d)"
                                 : "cel mai mare fiu, %d, ii este egal, nu mai mare",
                          step.otherValue);
        if (step.level > 0)
            Comment("Valoarea %d se opreste in varful %d: %s", step.value, step.node, why);
        else if (step.building)
            Comment("Varful %d (%d) ramane pe loc: %s", step.node, step.value, why);
        else
            Comment("Radacina %d ramane pe loc: %s", step.value, why);
    }

    // The swap tool is written afresh before every exchange, then the parent (step.node) is
    // clicked before the child (step.other).
    void Swap(const Step& step) {
        ChooseTool(Tool::Swap, true);
        Click(step.node);
        Click(step.other);
    }

    // Each exchange and each record begins with its tool, so that every step reads whole. The
    // command buttons work only with "Anulare actiune": a press on a disabled one lands in the
    // tree.
    void ChooseTool(Tool tool, bool always = false) {
        if (tool == tool_ && !always) return;
        static const char* const names[] = {"tool none", "tool swap", "tool remove"};
        Press(names[static_cast<int>(tool)]);
        tool_ = tool;
    }

    // A command button, and OK in the box that answers it.
    void CommandButton(const char* line) {
        // Without always, "tool none" is written only when another tool is current.
        ChooseTool(Tool::None);
        Press(line);
        Press("ok");
    }

    void Click(int node) {
        // A click lands on the node's centre from HeapTree's layout; step indexes are level-order
        // positions in the loaded tree.
        std::fprintf(out_, "click %d %d\n", HeapTree.x[node], HeapTree.y[node]);
        pressed_ = true;
    }

    void Press(const char* line) {
        std::fprintf(out_, "%s\n", line);
        pressed_ = true;
    }

    template <typename... Args>
    void Comment(const char* format, Args... args) {
        std::fputs("# ", out_);
        // A comment without arguments is written as it stands: no format is read from it.
        if constexpr (sizeof...(args) == 0)
            std::fputs(format, out_);
        else
            std::fprintf(out_, format, args...);
        std::fputc('\n', out_);
    }

    template <typename... Args>
    void Heading(const char* format, Args... args) {
        std::fputs("#\n", out_);
        Comment(format, args...);
    }

    std::FILE* out_;
    const AnswerOptions& options_;
    // The last tool written, so ChooseTool can skip repeating it.
    Tool tool_ = Tool::None;
    // Set by every Press and Click, and cleared at the end of each Explain.
    bool pressed_ = false;
    int shots_ = 0;
};

}  // namespace

void WriteModelAnswer(std::FILE* out, const AnswerOptions& options) {
    AnswerWriter writer(out, options);
    writer.Tree();
    writer.BuildHeading(HeapTree.nodeCount > 1);
    // HeapTree.value is 1-based: the vector takes value[1] through value[nodeCount], in level
    // order.
    std::vector<int> values(HeapTree.value + 1, HeapTree.value + 1 + HeapTree.nodeCount);
    for (const Step& step : heapsort::HeapsortSteps(values))
        writer.Explain(step);
}
