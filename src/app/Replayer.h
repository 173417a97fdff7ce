// A recorded game played again (--replay, or the page's Module.replay): the
// recording's seed, timing and music in place of the player's, its clock
// readings in place of the clock, and its input, through the same handlers,
// in place of the live input (input/LiveInput holds that back). The game's
// view reads the pointer as the recorded window did, whatever the size of
// the window showing the replay. Nothing is written to the saved files. The
// recording's end ends the program. One global record; off unless asked for.
#pragma once

#include <cstdint>
#include <string>

#include "app/Recording.h"

struct Replayer {
    bool on = false;
    bool fast = false;  // frames as quick as they can be drawn, not at the recorded pace
    RecordingHeader header;

    // Takes a recording's text; "" when it can be played on this platform,
    // else the refusal. note is set to one line when another version of the
    // game made it, so its game may go otherwise.
    std::string load(std::string recordingText, const char* platform, std::string& note);
    // After the window opens, before start-up: the recording's choices
    // replace the player's.
    void begin();
    // The next clock reading: a frame's for the tick (frame true), else the
    // one taken outside a frame. With none left, the last reading again.
    int32_t takeReading(bool frame);
    // Before each frame: the recorded input up to the next frame. After the
    // last frame, the program ends with status 0.
    void deliverInput();
    // Real milliseconds to wait before the next frame is due; 0 when it is,
    // and always 0 for a fast replay.
    int waitBeforeFrame();

private:
    std::string text;
    RecordReader reader;
    int32_t lastReading = 0;
    bool paced = false;
    int64_t realStart = 0;  // the real clock and the recording's when pacing began
    int64_t recordedStart = 0;

    bool nextFrameReading(int32_t& reading) const;
    void deliver(const Record& record);
};

extern Replayer replayer;
