// The two small texts the game keeps between runs: its settings and the best
// scores. On the desktop they are files in the XDG folders, written
// atomically (a temporary file beside, synced, renamed over the old one), so
// a kill or a power cut leaves the old file or the new one, never a torn
// one; in the browser they are entries of the page's localStorage. Nothing
// here is fatal or prints: every failure comes back as a reason in words.
#pragma once

#include <string>

enum SavedKind {
    SavedSettings,    // $XDG_CONFIG_HOME/stampedo/settings
    SavedBestScores,  // $XDG_DATA_HOME/stampedo/best-scores
};

struct SavedRead {
    bool found = false;   // something is stored there (readable or not)
    std::string text;     // what it holds, when it could be read
    std::string problem;  // why it could not be read; "" when it could or when nothing is there
};

// Where it lives, for messages: a path, or the storage key in the browser;
// "" when there is no place for it (no home folder).
std::string savedPlace(SavedKind kind);

SavedRead readSaved(SavedKind kind);

// Replaces what is stored; "" when done, else why not (the old one stays).
std::string writeSaved(SavedKind kind, const std::string& text);

// Moves a stored copy that could not be used out of the way, to the same
// name with ".corrupt" added (replacing an older such copy), so that
// writing a new one loses nothing. "" when done or nothing was there.
std::string setAsideSaved(SavedKind kind);

#ifdef STAMPEDO_FAULT_HOOKS
// Tests only: called at each stage of a write ("half-written", "synced",
// "renamed"), where a test can kill the process.
extern void (*savedWriteFault)(const char* stage);
#endif
