// Turns a decoded Picture into a new OpenGL texture the way every picture of
// the game is kept: sides scaled up to powers of two (within the GL limit),
// a full mipmap chain, GL_CLAMP, linear filters. Needs the GL context; used
// by the quad-list loading.
#pragma once

#include "gfx/Picture.h"

// Returns the new texture name. The previous 2-D binding is restored.
unsigned int uploadTexture(const Picture& picture);
