// Turns a PNG file into a textured unit square (side 1, centred on the
// origin, facing +z) compiled into a display list. Callers place and size it
// with the modelview matrix.
#pragma once

#include <string>

// listHandle: -1 until built, then the list name; a built list is never
// rebuilt. textureHandle: negative to load the file, 0 after a failed load,
// else the texture name. A file that cannot be loaded gives an untextured
// square in the current colour, silently.
void loadQuadList(int& listHandle, int& textureHandle, const char* path);

// The usual case: a list with a texture of its own, loaded from path.
void loadPictureList(int& listHandle, const std::string& path);
