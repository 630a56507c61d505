/*
 * Works out a message box's text lines, OK button and window rectangle, measuring text only
 * through a caller's MeasureText callback. breakLines cuts the text at newlines and hands each
 * piece to LineBreaker::wrap. wrap records wrapped lines as start and length spans into the
 * original text. layoutBox then sizes the client area from the text, the button and the caption,
 * and centres and clamps the window.
 */
#include "win32/controls/message_box_layout.h"

#include <algorithm>

#include "win32/controls/text_fit.h"

namespace w32::controls {

namespace {

struct LineBreaker {
    const char* text;
    int maxWidth;
    MeasureText measure;
    void* context;
    MessageLines result;

    void emit(int start, int length) {
        // Lines past the capacity are dropped and do not count towards the width.
        if (result.count == kMaxMessageLines) return;
        result.lines[result.count++] = {start, length};
        result.width = std::max(result.width, measure(context, text + start, length));
    }

    // The longest prefix of [start, end) that fits.
    int fitting(int start, int end) const {
        return longestFittingPrefix(end - start, maxWidth,
                                    [&](int n) { return measure(context, text + start, n); });
    }

    void wrap(int start, int end) {
        bool wrapped = false;
        // The whole rest does not fit, so start + fit < end: the index below stays in the line.
        while (start < end && measure(context, text + start, end - start) > maxWidth) {
            wrapped = true;
            int fit = fitting(start, end);
            // A blank right after the fitting part is a break too: it is never drawn.
            int blank = start + fit;
            // Example: "ab cd" where 4 characters fit: fit is 4, the search goes back from 'd' to
            // the blank at 2, "ab" is emitted, and "cd" starts at 3.
            while (blank > start && text[blank] != ' ')
                --blank;
            int lineEnd = blank;
            while (lineEnd > start && text[lineEnd - 1] == ' ')
                --lineEnd;
            if (lineEnd > start) {
                emit(start, lineEnd - start);
                start = blank;
                while (start < end && text[start] == ' ')
                    ++start;
            } else {
                // With no blank to break at, the cut is at least one character, so a single
                // character wider than maxWidth still moves start on and the loop ends.
                int cut = std::max(fit, 1);
                emit(start, cut);
                start += cut;
            }
        }
        // A line that fits, including an empty one, is emitted once. After wrapping, only a
        // non-empty rest is emitted, so blanks trailing the last break make no extra line.
        if (start < end || !wrapped) emit(start, end - start);
    }
};

}  // namespace

MessageLines breakLines(const char* text, int length, int maxWidth, MeasureText measure,
                        void* context) {
    LineBreaker breaker{text, maxWidth, measure, context, {}};
    int start = 0;
    // The pass at i == length closes the last line, so an empty text or a text ending in '\n' ends
    // with one empty line.
    for (int i = 0; i <= length; ++i) {
        if (i < length && text[i] != '\n') continue;
        int end = i;
        if (end > start && text[end - 1] == '\r') --end;
        breaker.wrap(start, end);
        start = i + 1;
    }
    return breaker.result;
}

int titleBarWidth(int captionWidth, const WindowFrame& frame) {
    return captionWidth + kTitleBarButtons * frame.captionHeight + 2 * kMessageMargin;
}

BoxLayout layoutBox(SIZE text, int captionWidth, const RECT* owner, const RECT& screen,
                    const WindowFrame& frame) {
    // Example: 200 pixels of text, a 100-pixel caption and an 18-pixel caption height give
    // max(224, 99, 178) = 224.
    int clientWidth =
        std::max({static_cast<int>(text.cx) + 2 * kMessageMargin,
                  kMessageButtonWidth + 2 * kMessageMargin, titleBarWidth(captionWidth, frame)});
    int buttonTop = kMessageMargin + static_cast<int>(text.cy) + kMessageButtonGap;
    int clientHeight = buttonTop + kMessageButtonHeight + kMessageMargin;
    int width = clientWidth + 2 * frame.sideWidth;
    int height = clientHeight + frame.captionHeight + 2 * frame.edgeHeight;

    const RECT& centre = owner ? *owner : screen;
    int x = centre.left + (centre.right - centre.left - width) / 2;
    int y = centre.top + (centre.bottom - centre.top - height) / 2;
    // Onto the screen; a box larger than the screen keeps its top-left corner on it.
    x = std::max(std::min<int>(x, screen.right - width), static_cast<int>(screen.left));
    y = std::max(std::min<int>(y, screen.bottom - height), static_cast<int>(screen.top));

    BoxLayout layout;
    layout.window = {x, y, x + width, y + height};
    layout.text = {kMessageMargin, kMessageMargin, kMessageMargin + static_cast<LONG>(text.cx),
                   kMessageMargin + static_cast<LONG>(text.cy)};
    // The button is centred under the whole client width, not under the text.
    int buttonLeft = (clientWidth - kMessageButtonWidth) / 2;
    layout.button = {buttonLeft, buttonTop, buttonLeft + kMessageButtonWidth,
                     buttonTop + kMessageButtonHeight};
    return layout;
}

}  // namespace w32::controls
