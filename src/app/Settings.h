// The player's choices kept between runs: music on or off, and the timing
// setting. A few "key = value" lines; an unknown key or a bad value is
// ignored (the first of a run told on stderr in one line), never fatal.
// Read once at start-up; when the player changes one (M, T) the store is
// read again and only that key's line is rewritten, so the player's own
// lines (comments, keys of another version) and another game's change stay
// as they are. One global record.
#pragma once

#include <string>

struct Settings {
    bool music = true;
    int timing = 0;            // index into timingSettings (play/TimingSetting)
    bool remembering = false;  // loaded from the store, so changes are written to it
    bool complained = false;   // this run has told its one line on stderr

    // Reads the store and from then on writes every change to it.
    void load();
    // Writes the one setting just changed: "music" or "timing".
    void save(const char* key);

private:
    void complain(const std::string& problem);
};

// Reads the lines into settings; "" when every line was understood, else
// what was wrong with the first that was not (the others still count). A
// byte-order mark and CRLF line ends are read as an editor leaves them.
std::string parseSettings(const std::string& text, Settings& settings);

// The value of key ("music" or "timing") as the store writes it.
std::string settingValue(const Settings& settings, const std::string& key);

// text with the line that sets key (the last, which counts) made to say
// value, or that line added at the end; every other line as it was. An empty
// text becomes a new file with a comment on what it holds.
std::string rewriteSetting(const std::string& text, const std::string& key,
                           const std::string& value);

extern Settings settings;
