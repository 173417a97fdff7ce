// Recordings and traces in the page: the page's Module holds them, where its
// scripts or its tests put them before the game starts. An output is a
// Module property that is an array (each line, without its newline, is
// pushed onto it) or a function (called with each line); a replay's input
// is a Module property holding the recording's text.
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "app/RunFiles.h"

namespace {
// The preprocessor splits ===, so the JavaScript compares with == and !=.
EM_JS(int, webOutputKind, (const char* name), {
    var target = Module[UTF8ToString(name)];
    if (typeof target == "function")
        return 1;
    return Array.isArray(target) ? 2 : 0;
});

EM_JS(void, webOutputLine, (const char* name, const char* line), {
    var target = Module[UTF8ToString(name)];
    var text = UTF8ToString(line);
    if (typeof target == "function") {
        target(text);
    } else if (Array.isArray(target)) {
        target.push(text);
    }
});

// A string made with malloc (the caller frees it), or null when the
// property holds no text; *size is its length in bytes.
EM_JS(char*, webInputText, (const char* name, int* size), {
    var text = Module[UTF8ToString(name)];
    if (typeof text != "string")
        return 0;
    HEAP32[size >> 2] = lengthBytesUTF8(text);
    return stringToNewUTF8(text);
});
}

std::string RunOutput::open(const std::string& name, bool partUntilDone)
{
    named = name;
    part = partUntilDone;  // a page keeps nothing half-done: every line is handed on whole
    file = nullptr;
    if (webOutputKind(name.c_str()) == 0) {
        return "Module." + name + " is neither an array nor a function";
    }
    opened = true;
    return "";
}

std::string RunOutput::flush()
{
    size_t start = 0;
    for (size_t end = pending.find('\n'); end != std::string::npos;
         end = pending.find('\n', start)) {
        webOutputLine(named.c_str(), pending.substr(start, end - start).c_str());
        start = end + 1;
    }
    pending.erase(0, start);
    return "";
}

std::string RunOutput::finish()
{
    flush();
    opened = false;
    return "";
}

void RunOutput::discard()
{
    pending.clear();
    opened = false;
}

std::string readRunInput(const std::string& name, size_t maxSize, std::string& text)
{
    int size = 0;
    char* made = webInputText(name.c_str(), &size);
    if (made == nullptr) {
        return "Module." + name + " holds no text";
    }
    text.assign(made, static_cast<size_t>(size));
    free(made);
    if (text.size() > maxSize) {
        text.clear();
        return "larger than " + std::to_string(maxSize >> 20) + " MiB";
    }
    return "";
}
