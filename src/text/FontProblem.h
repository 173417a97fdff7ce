// The line that tells a player why the game's font cannot be used: the file
// tried, as a full path, and where it is a link, the file it leads to; then
// the cause; and where a package of the system carries the font, which one
// to install again. GL-free: the glyph font's build throws it.
#pragma once

#include <string>

// path as the game opened it (relative to the working folder); fontPackage
// empty when the game carries its own font.
std::string fontProblem(const char* path, const std::string& cause, const std::string& fontPackage);
