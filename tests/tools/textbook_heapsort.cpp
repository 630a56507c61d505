/*
 * Sorts the values ascending with a 0-based array max-heap and records every swap it makes. The
 * build phase sifts each parent down, from the last parent to the root. The sort phase then swaps
 * the root with the last unsorted slot and re-sifts the shrinking heap. Heapify stamps each swap
 * with the Sorter's sift counter and building flag, which the caller sets before each call.
 */
#include "tests/tools/textbook_heapsort.h"

#include <utility>

namespace tools_test {

namespace {

struct Sorter {
    std::vector<int> a;
    TextbookRun run;
    int sift = 0;
    bool building = true;

    void Heapify(int i, int n) {
        int l = 2 * i + 1;
        int r = l + 1;
        int largest = i;
        if (l < n && a[l] > a[largest]) largest = l;
        if (r < n && a[r] > a[largest]) largest = r;
        if (largest == i) return;
        std::swap(a[i], a[largest]);
        // Slots are recorded 1-based, so root 0 with child 1 is written as (1, 2).
        run.exchanges.push_back({i + 1, largest + 1, sift, building});
        Heapify(largest, n);
    }
};

}  // namespace

TextbookRun TextbookHeapsort(std::vector<int> values) {
    Sorter s;
    s.a = std::move(values);
    const int n = static_cast<int>(s.a.size());
    // For fewer than two values, n / 2 - 1 is -1 and no parent is visited; otherwise l = 2i + 1 is
    // always below n.
    for (int i = n / 2 - 1; i >= 0; --i) {
        const int l = 2 * i + 1;
        const int r = l + 1;
        if (s.a[i] > s.a[l] && (r >= n || s.a[i] > s.a[r])) s.run.parentsInPlace.push_back(i + 1);
        ++s.sift;
        s.Heapify(i, n);
    }
    // Cleared before extraction so that every later swap Heapify records is marked as part of the
    // sort.
    s.building = false;
    for (int end = n - 1; end >= 1; --end) {
        ++s.sift;
        std::swap(s.a[0], s.a[end]);
        s.run.exchanges.push_back({1, end + 1, s.sift, false});
        s.Heapify(0, end);
    }
    s.run.sorted = s.a;
    return std::move(s.run);
}

}  // namespace tools_test
