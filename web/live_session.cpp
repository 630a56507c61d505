#include "web/live_session.h"

#include <cstring>
#include <vector>

#include "model/heap_tree.h"
#include "win32/base/observer.h"

namespace web {

namespace {

// What a line can change: the tree, the pick waiting for its second node, the records.
struct Snapshot {
    int count = 0;
    int firstPick = 0;
    int value[nodeSlotCount] = {};
    bool recorded[nodeSlotCount] = {};

    static Snapshot Now() {
        Snapshot s;
        s.count = HeapTree.nodeCount;
        s.firstPick = HeapTree.firstPick;
        std::memcpy(s.value, HeapTree.value, sizeof s.value);
        std::memcpy(s.recorded, HeapTree.rootRecorded, sizeof s.recorded);
        return s;
    }

    bool operator==(const Snapshot& o) const {
        return count == o.count && firstPick == o.firstPick &&
               std::memcmp(value, o.value, sizeof value) == 0 &&
               std::memcmp(recorded, o.recorded, sizeof recorded) == 0;
    }
};

struct LineEffect {
    int line = 0;
    bool changed = false;
    int pickBefore = 0;
};

// The judge hears the program through this, and so does the page's summary trigger.
class Watcher : public w32::Observer {
  public:
    void messageBoxOpened(const char* caption, const char* text) override {
        if (std::strncmp(caption, resultCaption, std::strlen(resultCaption)) == 0) result = true;
        static_cast<w32::Observer&>(judge).messageBoxOpened(caption, text);
    }
    void beeped() override { static_cast<w32::Observer&>(judge).beeped(); }
    void statusTextChanged(HWND statusBar, int part, const char* text) override {
        static_cast<w32::Observer&>(judge).statusTextChanged(statusBar, part, text);
    }

    static constexpr const char* resultCaption = "Rezultat";
    review::Judge judge;
    bool result = false;  // during the current line
};

Watcher watcher;
Snapshot before;
std::vector<LineEffect> effects;
bool resultShown = false;

}  // namespace

void SessionStarted() {
    w32::setObserver(&watcher);
    watcher.judge.Start();
    before = Snapshot::Now();
}

void LineDone(const replay::Step& step) {
    watcher.judge.AfterInput(step);
    resultShown = watcher.result;
    watcher.result = false;
    const Snapshot after = Snapshot::Now();
    effects.push_back({step.line, !(after == before), before.firstPick});
    before = after;
}

int UndoCut() {
    int i = static_cast<int>(effects.size()) - 1;
    while (i >= 0 && !effects[i].changed)
        --i;
    if (i < 0) return 0;
    // A press that completed a pick belongs with the press that made it.
    for (int j = i - 1; j >= 0 && effects[i].pickBefore != 0; --j)
        if (effects[j].changed) i = j;
    return effects[i].line;
}

const review::Judge& LiveReview() {
    return watcher.judge;
}

bool ResultShown() {
    return resultShown;
}

}  // namespace web
