#pragma once

// Fitting text into a width, shared by the controls' drawing and the message box's layout.

namespace w32::controls {

// The longest prefix of count characters whose width (widthOf(n) for the first n) is at most
// maxWidth. Widths grow with the count, so bisection finds it.
template <typename WidthOf>
int longestFittingPrefix(int count, int maxWidth, WidthOf widthOf) {
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (widthOf(middle) <= maxWidth)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

}  // namespace w32::controls
