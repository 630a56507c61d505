#pragma once

// Every fixed table of our Win32 and its capacity, in one place, derived where one implies
// another. Nothing allocates after start-up, so these are the limits a program meets: an API call
// that would need more fails as Win32 does (NULL or 0); an internal table that would overflow
// is a contract violation.

namespace w32 {

// --- controls ---
constexpr int kMaxOpenMessageBoxes = 4;  // nested inside one another
constexpr int kMaxMessageText = 1024;    // with the terminating zero; longer texts are cut
constexpr int kMaxMessageLines = 40;     // more than fit on the screen; further lines are dropped
constexpr int kMaxCaption = 256;
constexpr int kMaxStatusBars = 4;
constexpr int kMaxStatusParts = 32;
constexpr int kMaxPartText = 256;  // with the terminating zero

// --- user ---
constexpr int kMaxWindows = 64;
constexpr int kMaxWindowText = 256;
constexpr int kMaxWindowExtra = 4;  // LONG_PTR slots for cbWndExtra
constexpr int kMaxClasses = 16;
constexpr int kMaxClassName = 256;
constexpr int kMaxQueuedMessages = 256;
// One framebuffer per top-level window: the main window and every message box open over it.
constexpr int kMaxFramebuffers = 1 + kMaxOpenMessageBoxes;
constexpr int kMaxFramebufferWidth = 1920;
constexpr int kMaxFramebufferHeight = 1200;
constexpr int kMaxDirtyRects = 8;

// --- display: a surface for each framebuffer, in every driver ---
constexpr int kMaxSurfaces = kMaxFramebuffers;
constexpr int kMaxPendingEvents = 64;  // the headless display's input queue

// --- gdi ---
constexpr int kMaxDcs = 16;
constexpr int kMaxPens = 32;
constexpr int kMaxBrushes = 64;  // the stock objects take 6 + 30 of them
constexpr int kMaxFonts = 16;

}  // namespace w32
