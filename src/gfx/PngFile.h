// Reads a PNG file from disk into a Picture (no GL). Only regular files are
// read, so a directory or a pipe at the path fails at once instead of
// blocking or reading garbage, and a file whose first bytes are not a PNG
// signature and a plausible image header is left unread past them. Used by the
// quad-list loading.
#pragma once

#include "gfx/Picture.h"

// True on success; false, silently, for a missing, unreadable, oversized or
// broken file.
bool loadPngFile(const char* path, Picture& picture);
