// The run written down as it is played (--record, or the page's
// Module.recording): the first line, then every clock reading and every input
// in the order the game takes them, handed on after every frame. One global
// record; off unless a recording was asked for.
#pragma once

#include <string>

#include "app/Recording.h"
#include "app/RunFiles.h"

struct Recorder {
    RunOutput output;
    bool begun = false;  // the first line is written
    int width = 0;       // the last size written
    int height = 0;

    // "" when the recording can be written, else why not (nothing is
    // recorded then).
    std::string open(const std::string& name);
    // Once its size is known, before start-up: the first line.
    void begin(const RecordingHeader& header);
    bool on() const;
    void write(const Record& record);
    // The size of the game's view after a reshape, written when it changed.
    void size(int newWidth, int newHeight);
    // After every frame: what the frame and the input before it added. A
    // recording that cannot be written stops, with one line on stderr.
    void frameDone();
    // At exit: the whole recording put in place under its name; one that
    // never began (the game did not start) is removed.
    void finish();
};

extern Recorder recorder;
