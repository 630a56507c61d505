#pragma once

// What the page asks of the running program, as C functions it calls through the module:
// PagePlay, PagePlaying, PageUndoCut, PageHint, PageRemarkCount, PageRemark, PageRemarkIsMistake,
// PageSummary, PageResultShown (page_interface.cpp). Texts come back in one buffer, valid until
// the next call.

namespace web {

// The student's session as heaptree-record writes it, for "Salveaza sesiunea" and undo.
inline constexpr char sessionPath[] = "/sesiune.scenario";
// Lines the page gives PagePlay.
inline constexpr char playPath[] = "/play.scenario";

// Tells the page that the student's program handled lines and waits again.
void TellPageLineDone();

}  // namespace web
