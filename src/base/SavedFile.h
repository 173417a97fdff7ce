// The two small texts the game keeps between runs: its settings and the best
// scores. On the desktop they are files in the XDG folders, read only when
// they are regular files of a few lines, and changed under a lock (a file
// beside them that is never replaced) by a re-read and an atomic write (a
// temporary file beside, synced, renamed over the old one): two games at
// once never undo each other's change, and a kill or a power cut leaves the
// old file or the new one, never a torn one. In the browser they are entries
// of the page's localStorage. Nothing here is fatal or prints: every failure
// comes back as a reason in words.
#pragma once

#include <functional>
#include <string>

enum SavedKind {
    SavedSettings,    // $XDG_CONFIG_HOME/stampedo/settings
    SavedBestScores,  // $XDG_DATA_HOME/stampedo/best-scores
};

struct SavedRead {
    bool found = false;   // something is stored there (readable or not)
    std::string text;     // what it holds, when it could be read
    std::string problem;  // why it cannot be used; "" when it can or when nothing is there
};

// Where it lives: a path, or the storage key in the browser; "" when there is
// no place for it (no home folder).
std::string savedPlace(SavedKind kind);

// The place as a message shows it: escaped, or which variables name none.
std::string savedPlaceTold(SavedKind kind);

SavedRead readSaved(SavedKind kind);

// What to store, decided from what is stored now.
struct SavedChange {
    bool write = false;      // replace what is stored with text
    std::string text;        //
    bool keepAside = false;  // what is stored cannot be used: keep it under a new name first
};

struct SavedOutcome {
    bool written = false;  // the new text is stored
    std::string problem;   // why not, or what went wrong on the way; "" when all went well
};

// Reads what is stored now, hands it to decide and stores what decide says,
// holding the store's lock from the read to the end of the write. The
// temporaries of a write that was killed are removed under the same lock.
// Keeping a copy aside that fails (or finds every name of keptAsideName
// taken) does not stop the write; it comes back as the problem.
SavedOutcome changeSaved(SavedKind kind,
                         const std::function<SavedChange(const SavedRead& now)>& decide);

#ifdef STAMPEDO_FAULT_HOOKS
// Tests only: called at each stage of a change ("waiting" for another game's
// lock, "locked", "half-written", "synced", "renamed"), where a test can stop
// or kill the process.
extern void (*savedWriteFault)(const char* stage);
#endif
