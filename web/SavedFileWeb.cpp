// Where the browser keeps the settings and best scores: two entries of the
// page's localStorage, under the same names as the desktop's files. A page
// whose storage is blocked or full plays on; the reason comes back in words.
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "base/SavedFile.h"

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
        result = ">" + text;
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

EM_JS(char*, webStorageSetAside, (const char* key), {
    try {
        var name = UTF8ToString(key);
        var text = window.localStorage.getItem(name);
        if (text != null) {
            window.localStorage.setItem(name + ".corrupt", text);
            window.localStorage.removeItem(name);
        }
        return 0;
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
    } else {
        read.text = answer.substr(1);
    }
    return read;
}

std::string writeSaved(SavedKind kind, const std::string& text)
{
    std::string problem = taken(webStorageWrite(savedPlace(kind).c_str(), text.c_str()));
    return problem.empty() ? problem : "cannot write the page's storage (" + problem + ")";
}

std::string setAsideSaved(SavedKind kind)
{
    std::string problem = taken(webStorageSetAside(savedPlace(kind).c_str()));
    return problem.empty() ? problem : "cannot set it aside (" + problem + ")";
}
