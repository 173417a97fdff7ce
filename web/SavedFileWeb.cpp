// Where the browser keeps the settings and best scores: two entries of the
// page's localStorage, under the same names as the desktop's files. A page
// whose storage is blocked or full plays on; the reason comes back in words.
// A change reads the entry again and writes it in the same task of the
// page's one thread, so the tabs of a browser do not undo each other's
// changes; the page has no lock to take, since the browser's own (Web Locks)
// can only be waited for asynchronously.
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "base/SavedFile.h"
#include "base/SavedText.h"

namespace {
// Each returns a string made with malloc (the caller frees it), or null. The
// preprocessor splits ===, so the JavaScript compares with == and !=.
// A reason comes back prefixed with "!", a stored text with ">".
EM_JS(char*, webStorageRead, (const char* key), {
    var result;
    try {
        var text = window.localStorage.getItem(UTF8ToString(key));
        if (text == null)
            return 0;
        // A NUL would end the C string early: it comes as another control
        // byte, which tells the game the same (not text).
        result = ">" + text.split(String.fromCharCode(0)).join(String.fromCharCode(1));
    } catch (e) {
        result = "!" + (e && e.name ? e.name : "storage unavailable");
    }
    return stringToNewUTF8(result);
});

EM_JS(char*, webStorageWrite, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 0;
    } catch (e) {
        return stringToNewUTF8(e && e.name ? e.name : "storage unavailable");
    }
});

// Moves the entry to the first free name of keptAsideName: the names come
// in as one string, separated by newlines. Returns "" when done, "full"
// when every name is taken, else the reason it failed.
EM_JS(char*, webStorageKeepAside, (const char* key, const char* names), {
    try {
        var name = UTF8ToString(key);
        var text = window.localStorage.getItem(name);
        if (text == null)
            return 0;
        var kept = UTF8ToString(names).split("\n");
        for (var i = 0; i < kept.length; i++) {
            if (window.localStorage.getItem(kept[i]) == null) {
                window.localStorage.setItem(kept[i], text);
                window.localStorage.removeItem(name);
                return 0;
            }
        }
        return stringToNewUTF8("full");
    } catch (e) {
        return stringToNewUTF8(e && e.name ? e.name : "storage unavailable");
    }
});

std::string taken(char* made)
{
    std::string text = made ? made : "";
    free(made);
    return text;
}
}

std::string savedPlace(SavedKind kind)
{
    return kind == SavedSettings ? "stampedo/settings" : "stampedo/best-scores";
}

std::string savedPlaceTold(SavedKind kind)
{
    return savedPlace(kind);
}

SavedRead readSaved(SavedKind kind)
{
    SavedRead read;
    std::string answer = taken(webStorageRead(savedPlace(kind).c_str()));
    if (answer.empty()) {
        return read;
    }
    read.found = true;
    if (answer[0] == '!') {
        read.problem = "cannot read the page's storage (" + answer.substr(1) + ")";
        return read;
    }
    // The stored text as UTF-8, as it came from the page's string.
    read.problem = savedTextProblem(answer.substr(1));
    if (read.problem.empty()) {
        read.text = answer.substr(1);
    }
    return read;
}

SavedOutcome changeSaved(SavedKind kind,
                         const std::function<SavedChange(const SavedRead& now)>& decide)
{
    SavedOutcome outcome;
    std::string place = savedPlace(kind);
    SavedChange change = decide(readSaved(kind));
    if (!change.write) {
        return outcome;
    }
    if (change.keepAside) {
        std::string names;
        for (int copy = 1; copy <= keptAsideCopies; ++copy) {
            names += (copy > 1 ? "\n" : "") + keptAsideName(place, copy);
        }
        std::string problem = taken(webStorageKeepAside(place.c_str(), names.c_str()));
        if (problem == "full") {
            outcome.problem = "the unusable copy is not kept: " + std::to_string(keptAsideCopies)
                              + " are kept beside it already";
        } else if (!problem.empty()) {
            outcome.problem = "cannot keep the unusable copy aside (" + problem + ")";
        }
    }
    std::string problem = taken(webStorageWrite(place.c_str(), change.text.c_str()));
    outcome.written = problem.empty();
    if (!problem.empty()) {
        problem = "cannot write the page's storage (" + problem + ")";
        outcome.problem = outcome.problem.empty() ? problem : outcome.problem + "; " + problem;
    }
    return outcome;
}
