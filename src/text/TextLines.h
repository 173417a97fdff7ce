// The text half of printText, without GL: formatting into the fixed text
// buffer and cutting the text into the lines that are drawn one under another.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <vector>

// Room for 255 characters and the terminating zero.
const size_t textCapacity = 256;

// printf-style formatting; a longer result is cut at 255 characters, a null
// format (or a formatting error) gives the empty text.
void formatText(char (&text)[textCapacity], const char* format, va_list args);

// Every '\n' ends a line, so k newlines give k + 1 lines, empty ones included.
// Bytes 128 to 255 are left out: the font has no glyphs for them, and the list
// names after its 128 may belong to other pictures.
std::vector<std::string> splitLines(const char* text);
