// A recorded game as text: a first line that says how the run began (the
// seed, the timing, the music, the window's size), then one record a line:
// every clock reading the game took and every input it handled, in order.
// Nothing of the game's state is in it: played again through the same
// handlers, the same readings and inputs give the same game. A recording
// comes from outside, so reading one checks every value. GL-free; the
// recorder (app/Recorder) writes it, the replay (app/Replayer) reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The first word of a recording, and the one format this game writes and reads.
extern const char* const recordingMagic;
const int recordingFormat = 1;

// A larger file is refused unread: about an hour of play at a thousand
// frames a second, and still little to hold in memory.
const size_t recordingSizeCap = 64u << 20;

// The platforms a recording can come from: rand() and the clock differ
// between them, so each plays back only its own.
extern const char* const desktopPlatform;
extern const char* const pagePlatform;

// This build's version, written into every recording it makes.
extern const char* const gameVersion;

struct RecordingHeader {
    std::string platform;  // desktopPlatform or pagePlatform
    std::string version;   // the game's version that made it
    uint32_t seed = 0;     // what start-up seeded rand() with
    int timing = 0;        // index into timingSettings at start
    bool music = true;
    int width = 800;  // the drawable size the game's view had at start
    int height = 600;
};

enum RecordKind {
    ClockRecord,      // a clock reading outside a frame: start-up, a resume
    FrameRecord,      // a frame, with the reading its tick took
    MoveRecord,       // the pointer moved, no button held: x, y in window pixels
    DragRecord,       // the pointer moved with a button held
    PressRecord,      // button, x, y
    ReleaseRecord,    // button, x, y
    KeyRecord,        // a character key pressed: its code
    KeyUpRecord,      // a character key released
    SpecialRecord,    // a special key (GLUT's code) pressed
    SpecialUpRecord,  // a special key released
    PauseKeyRecord,   // the Pause key, which is no character
    HiddenRecord,     // the window or page went out of sight
    SizeRecord,       // the game's view took a new drawable size: width, height
};

struct Record {
    RecordKind kind = ClockRecord;
    int32_t a = 0;  // the reading; x; the button; the key; the width
    int32_t b = 0;  // y; the height
    int32_t c = 0;  // y after a button
};

std::string formatHeader(const RecordingHeader& header);
std::string formatRecord(const Record& record);  // one line, with its newline

// "" when the line (without its newline) is a record, else what is wrong.
std::string parseRecord(const std::string& line, Record& record);

// What reading a recording found: why it cannot be played, or its header
// and where its records lie in the text.
struct RecordingCheck {
    std::string refusal;  // one line for the player; "" when it can be played
    RecordingHeader header;
    size_t recordsFrom = 0;  // offset of the first record
    size_t recordsTo = 0;    // end of the last whole line: a line cut short is left out
};

// Checks the whole text (the header and every record) for this platform.
RecordingCheck checkRecording(const std::string& text, const char* platform);

// Walks the records of a checked text, one line at a time.
struct RecordReader {
    const std::string* text = nullptr;
    size_t at = 0;
    size_t end = 0;

    bool atEnd() const
    {
        return at >= end;
    }
    // The next record, without moving past it.
    Record peek() const;
    Record next();
};
