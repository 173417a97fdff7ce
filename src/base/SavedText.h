// What a stored settings or best-scores text may be, and where a copy that
// cannot be used is kept, the same on the desktop (files) and in the page
// (localStorage).
#pragma once

#include <cstddef>
#include <string>

// Both texts are a few lines; anything much bigger is not one of them.
const size_t largestSavedText = 64 * 1024;

// "" when the bytes can be one of the game's texts, else why not: too big, or
// not text (control bytes other than tab, CR and LF: a binary file).
std::string savedTextProblem(const std::string& bytes);

// A copy that cannot be used is kept beside its place as PLACE.corrupt, then
// PLACE.corrupt-2 and so on, never over one kept before; past the last of
// these few names a copy is no longer kept.
const int keptAsideCopies = 3;
std::string keptAsideName(const std::string& place, int copy);  // copy from 1
