// The game's small audio layer over SDL2_mixer, with the five calls the music
// player makes: start the output, open a music file as a stream, play it, set
// its volume, free it. A stream is a number; 0 is no stream, and calls on it
// do nothing. The layer decodes the MP3 itself (sound/Mp3Stream) and feeds
// SDL2_mixer's music hook, since SDL2_mixer's own decoder prints on stderr
// about damaged files.
// Only the music player (sound/Music) calls these. Nothing here ever prints.
#pragma once

#include <cstdint>

const uint32_t streamLoop = 4;       // at its end the stream starts again
const uint32_t streamEffects = 128;  // accepted; the layer applies no effects
const uint32_t attribVolume = 2;     // the stream's volume, 0 (silent) to 1 (as decoded)

// Opens the default output (device 1, or -1) at freq Hz, 16-bit stereo; any
// other device number is no output. flags, win and clsid mean nothing here.
// False when no output could be opened: streams then cannot be created.
bool BASS_Init(int device, uint32_t freq, uint32_t flags, void* win, const void* clsid);

// Why BASS_Init could not open the output, in words; "" while it is open or
// before it was tried.
const char* audioOutputProblem();

// A stream of a whole MP3 file: mem false, offset and length 0. Anything
// else, a missing file or one that is not a regular file, a file with no MPEG
// audio at its start, or no output gives 0.
uint32_t BASS_StreamCreateFile(bool mem, const char* file, uint64_t offset, uint64_t length,
                               uint32_t flags);

// Starts the stream from its start, replacing whatever played; with restart
// false the stream already playing goes on where it is (silent at its end,
// if it does not loop). False for an unknown handle.
bool BASS_ChannelPlay(uint32_t handle, bool restart);

// Moves the stream's attribute (only attribVolume) to value in a straight
// line over timeMs milliseconds, from where it is now, so the music fades
// rather than clicks; 0 ms sets it at once. False for an unknown handle or
// attribute. A stream starts at volume 1.
bool BASS_ChannelSlideAttribute(uint32_t handle, uint32_t attrib, float value, uint32_t timeMs);

// Stops the stream if it plays and frees it; the handle is unknown afterwards.
bool BASS_StreamFree(uint32_t handle);
