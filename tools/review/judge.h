#pragma once

// A student's session judged as a teacher would: it watches the program while a scenario plays,
// compares the tree before and after each input line, and names what happened and each mistake,
// with nodes and values, in Romanian without diacritics like the program's own texts.

#include <string>
#include <vector>

#include "tools/replay/scenario.h"
#include "win32/base/observer.h"

namespace review {

enum class Mistake {
    NotParentChild,     // an exchange of two nodes neither of which is the other's parent
    ChildNotLarger,     // a parent exchanged with a child that is not larger than it
    SmallerChild,       // a parent exchanged with the smaller of two larger children
    RecordNotHeap,      // a record pressed while the tree is not a heap
    RemoveNotRecorded,  // the last leaf removed before the current root was recorded
    RemoveNotMax,       // the last leaf removed while it does not hold the value recorded last
    WrongLeaf,          // a press with the remove tool not on the last leaf
    MissedNode,         // a swap press that picked no node
};

// The name the README and the tsv format use.
const char* MistakeName(Mistake mistake);

struct Remark {
    int line = 0;      // the scenario's line
    std::string what;  // what the student did
    bool isMistake = false;
    Mistake mistake = Mistake::NotParentChild;
    std::string why;  // for a mistake: what was wrong, with nodes and values
};

struct Summary {
    bool complete = false;   // the tree is empty and every value was recorded once
    bool ascending = false;  // something was recorded, and the result never decreases
    int exchanges = 0;
    int modelExchanges = 0;  // in heaptree-solve's model answer to the same tree
    int mistakes = 0;
};

// A remark as heaptree-review's text prints it: "linia N: what", and for a mistake its kind and
// why.
std::string RemarkLine(const Remark& remark);
// A session's summary line in heaptree-review's text, for the file at path.
std::string SummaryLine(const char* path, const Summary& summary);

class Judge : public w32::Observer {
  public:
    // The program has started: the tree as it was read.
    void Start();
    // The program has handled one input line and waits again.
    void AfterInput(const replay::Step& step);

    const std::vector<Remark>& remarks() const { return remarks_; }
    Summary summary() const;

  private:
    struct Tree {
        int count = 0;
        std::vector<int> value;  // value[i] for node i, 1-based
        int firstPick = 0;
        std::vector<bool> recorded;  // by node count
    };
    struct Box {
        std::string caption;
        std::string text;
    };

    void messageBoxOpened(const char* caption, const char* text) override;
    void statusTextChanged(HWND statusBar, int part, const char* text) override;

    static Tree Now();
    void Exchange(const replay::Step& step);
    void Removal(int line);
    void Record(int line);
    void BoxAnswer(const replay::Step& step, const Box& box);
    void Add(int line, std::string what);
    void AddMistake(int line, std::string what, Mistake mistake, std::string why);

    Tree before_;
    std::vector<int> initial_;
    std::vector<int> recordedValues_;  // in the order they were recorded
    std::vector<Box> boxes_;           // opened during the current line
    bool swapDone_ = false;            // the current line completed a swap
    std::vector<Remark> remarks_;
    int exchanges_ = 0;
};

}  // namespace review
