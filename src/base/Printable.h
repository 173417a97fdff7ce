// Text from outside the game (a file's bytes, a word of the command line, a
// path from the environment) made fit to echo in a line on stderr: a
// terminal shows it as it is, never acts on it.
#pragma once

#include <cstddef>
#include <string>

// The text with every byte a terminal would act on (ESC, CR, NUL, the other
// controls, DEL) or that is not part of a UTF-8 character shown as \xNN, so
// that it can neither move the cursor nor cut the line short. Cut after about
// `longest` bytes, with "..." in place of the rest.
std::string printable(const std::string& text, size_t longest = std::string::npos);
