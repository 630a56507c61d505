/*
 * Turns level-ordered values into the heapsort steps a teacher would explain. Walk takes the
 * values and sifts each parent down to build a max-heap, then repeatedly records the root, swaps
 * it with the last leaf, removes that leaf and sifts the new root down. Add stamps each step with
 * the build flag and the node count at that moment. HeapsortSteps runs one Walk once, since Run
 * moves its step list out.
 */
#include "tools/heapsort/heapsort_steps.h"

#include <utility>

namespace heapsort {

namespace {

class Walk {
  public:
    explicit Walk(std::vector<int> values) : value_(std::move(values)) {}

    std::vector<Step> Run() {
        count_ = static_cast<int>(value_.size());
        building_ = true;
        // Each sift starts above subtrees that are already heaps; for 12 nodes the parents run 6,
        // 5, …, 1.
        for (int parent = count_ / 2; parent >= 1; --parent)
            SiftDown(parent);
        building_ = false;
        Add({Move::Verify});
        while (count_ > 0) {
            Add({Move::Record, false, 1, 0, At(1)});
            // A single node is recorded and removed without a swap; for one value the steps are
            // Verify, Record, RemoveLast, Result.
            if (count_ > 1) {
                Add({Move::MoveRootToEnd, false, 1, count_, At(1), At(count_)});
                std::swap(At(1), At(count_));
            }
            Add({Move::RemoveLast, false, count_, 0, At(count_)});
            --count_;
            if (count_ > 1) SiftDown(1);
        }
        Add({Move::Result});
        return std::move(steps_);
    }

  private:
    // Nodes are 1-based, so node 1 is value_[0].
    int& At(int node) { return value_[node - 1]; }

    // The larger child, the left one when both are equal; 0 for a leaf.
    int LargerChild(int node) {
        const int left = 2 * node;
        if (left > count_) return 0;
        if (left + 1 <= count_ && At(left + 1) > At(left)) return left + 1;
        return left;
    }

    void SiftDown(int node) {
        for (int level = 0;; ++level) {
            const int child = LargerChild(node);
            if (child == 0) return;
            // level counts the exchanges already made in this sift, so a Stays step carries the
            // depth at which the sift stopped.
            Step step{Move::Exchange, building_, node, child, At(node), At(child), level};
            step.children = 2 * node + 1 <= count_ ? 2 : 1;
            step.equalChildren = step.children == 2 && At(2 * node) == At(2 * node + 1);
            // Equal values stop the sift, so a parent equal to its larger child stays put.
            if (At(child) <= At(node)) {
                step.move = Move::Stays;
                Add(step);
                return;
            }
            Add(step);
            std::swap(At(node), At(child));
            node = child;
        }
    }

    // count is taken before RemoveLast's decrement, so it still includes the leaf being removed.
    void Add(Step step) {
        step.building = building_;
        step.count = count_;
        steps_.push_back(step);
    }

    std::vector<int> value_;
    std::vector<Step> steps_;
    int count_ = 0;
    bool building_ = false;
};

}  // namespace

std::vector<Step> HeapsortSteps(std::vector<int> values) {
    return Walk(std::move(values)).Run();
}

}  // namespace heapsort
