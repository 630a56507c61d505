#pragma once

// What the teacher's page asks of the program (teacher_interface.cpp): a class's trees, and a
// session file reviewed as heaptree-review reviews it.

namespace web {

// The review of a session file, for the page to read once the program has played it.
inline constexpr char reviewTsvPath[] = "/review.tsv";    // heaptree-review --format tsv
inline constexpr char reviewTextPath[] = "/review.txt";   // heaptree-review's text for one file
inline constexpr char reviewErrorPath[] = "/review.err";  // "parse LINE" or "tall": no review

// Takes the tree from the session's own file lines in /prefix.scenario, writing the tree file
// the program reads. False, with the reason in reviewErrorPath, when the session cannot be
// played: it does not parse, or its tree has more values than the program can show.
bool TreeFromSession();

// Writes what heaptree-review prints for the session so far, under the file's name.
void WriteReview(const char* name);

}  // namespace web
