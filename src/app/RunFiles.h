// Where a recording and a trace go, and where a replay reads its recording
// from: files named on the desktop's command line (app/RunFiles.cpp), or
// properties of the page's Module in the browser (web/RunFilesWeb.cpp),
// where the page's scripts or its tests hand them over. Nothing here prints:
// a failure comes back as a reason in words.
#pragma once

#include <cstdio>
#include <string>

// A text the game appends to as it plays, flushed after every frame so that
// a reader can follow it live.
class RunOutput {
public:
    // "" when open, else why not. With partUntilDone, the text is written to
    // NAME.part and only becomes NAME at finish(); else it is NAME itself
    // ("-" is the standard output). On the page NAME is the Module property
    // the lines go to: an array they are pushed onto, or a function called
    // with each.
    std::string open(const std::string& name, bool partUntilDone);
    bool isOpen() const;
    const std::string& name() const;  // as it was opened, for messages
    void write(const std::string& text);
    // Hands on what was written; "" when done, else why not (the output
    // is then closed).
    std::string flush();
    // Flushed, synced and, with partUntilDone, renamed into place; "" or why not.
    std::string finish();
    // Closed, and a NAME.part removed: nothing worth keeping was written.
    void discard();

private:
    std::string named;
    std::string pending;  // written and not yet handed on
    bool part = false;
    FILE* file = nullptr;
    bool opened = false;
};

// The whole text of a recording, or "" and why it cannot be read (missing,
// not a regular file, larger than maxSize).
std::string readRunInput(const std::string& name, size_t maxSize, std::string& text);
