// The player's choices kept between runs: music on or off, and the timing
// setting. A few "key = value" lines; an unknown key or a bad value is
// ignored (the first of a run told on stderr in one line), never fatal.
// Read once at start-up, written whenever the player changes one (M, T).
// One global record.
#pragma once

#include <string>

struct Settings {
    bool music = true;
    int timing = 0;            // index into timingSettings (play/TimingSetting)
    bool remembering = false;  // loaded from the store, so changes are written to it
    bool complained = false;   // this run has told its one line on stderr

    // Reads the store and from then on writes every change to it.
    void load();
    void save();

private:
    void complain(const std::string& problem);
};

// Reads the lines into settings; "" when every line was understood, else
// what was wrong with the first that was not (the others still count).
std::string parseSettings(const std::string& text, Settings& settings);
std::string formatSettings(const Settings& settings);

extern Settings settings;
