// Texture sides: the textures of pictures and glyphs have power-of-two sides,
// as OpenGL 1.1 asks.
#pragma once

// The smallest power of two at or above n (0 and 1 give 1), never above 2^31.
unsigned int nextPowerOfTwo(unsigned int n);
