/*
 * Reads the settings text into the global Settings, and rewrites one key's line when a setting
 * changes. load reads and parses the store once. save goes through changeSaved, whose callback
 * rereads the store under its lock and passes that fresh text through rewriteSetting. complain
 * lets a run tell stderr only its first problem.
 */
#include "app/Settings.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "base/Printable.h"
#include "base/SavedFile.h"
#include "play/TimingSetting.h"

Settings settings;

namespace {
const char* const byteOrderMark = "\xEF\xBB\xBF";
// What a quoted value of the file may show in a message.
const size_t longestEcho = 40;

std::string trimmed(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// "" when the line is taken, else why not.
std::string applyLine(const std::string& key, const std::string& value, Settings& settings)
{
    // Values are matched exactly, so "On" or "1" is refused and the setting keeps its value.
    if (key == "music") {
        if (value != "on" && value != "off") {
            return "music is on or off, not \"" + printable(value, longestEcho) + "\"";
        }
        settings.music = value == "on";
        return "";
    }
    if (key == "timing") {
        int timing = findTiming(value);
        if (timing < 0) {
            return "timing is one of " + timingNames() + ", not \"" + printable(value, longestEcho)
                   + "\"";
        }
        settings.timing = timing;
        return "";
    }
    return "unknown setting \"" + printable(key, longestEcho) + "\"";
}

// The key a line sets, or "" for a comment, a blank line or no "key = value".
std::string keyOf(const std::string& line)
{
    std::string content = trimmed(line);
    size_t equals = content.find('=');
    // A line with '=' and nothing before it also gives "", the same as a comment.
    if (content.empty() || content[0] == '#' || equals == std::string::npos) {
        return "";
    }
    return trimmed(content.substr(0, equals));
}

std::string withoutByteOrderMark(const std::string& text)
{
    return text.compare(0, 3, byteOrderMark) == 0 ? text.substr(3) : text;
}
}

std::string parseSettings(const std::string& text, Settings& settings)
{
    std::string first;
    std::istringstream lines(withoutByteOrderMark(text));
    std::string line;
    // The count covers every line, blanks and comments too, so the message names the line an
    // editor shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        line = trimmed(line);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        size_t equals = line.find('=');
        std::string problem = equals == std::string::npos
                                  ? "not \"key = value\""
                                  : applyLine(trimmed(line.substr(0, equals)),
                                              trimmed(line.substr(equals + 1)), settings);
        // Later bad lines are skipped without a word, yet good lines after them still apply.
        if (!problem.empty() && first.empty()) {
            first = "line " + std::to_string(number) + ": " + problem + ", ignored";
        }
    }
    return first;
}

std::string settingValue(const Settings& settings, const std::string& key)
{
    if (key == "music") {
        return settings.music ? "on" : "off";
    }
    return timingSettings[settings.timing].name;
}

std::string rewriteSetting(const std::string& text, const std::string& key,
                           const std::string& value)
{
    const std::string line = key + " = " + value;
    if (text.empty()) {
        return "# Stampedo's settings: music = on or off; timing = " + timingNames() + "\n" + line
               + "\n";
    }
    // Where the last line setting key starts and ends, a CR of its end kept.
    size_t from = std::string::npos;
    size_t to = std::string::npos;
    // Scans every line rather than stopping at the first match, because the last line setting a
    // key is the one parseSettings leaves in force.
    for (size_t start = 0; start < text.size();) {
        size_t end = std::min(text.find('\n', start), text.size());
        // The byte-order mark is skipped on the first line, so the rewritten text keeps it.
        size_t first = start == 0 && text.compare(0, 3, byteOrderMark) == 0 ? 3 : start;
        size_t last = end > first && text[end - 1] == '\r' ? end - 1 : end;
        if (keyOf(text.substr(first, last - first)) == key) {
            from = first;
            to = last;
        }
        start = end + 1;
    }
    if (from != std::string::npos) {
        // Leading blanks and the old line are replaced, while a CR and the line end stay; for
        // example, "  music = on\r\n" becomes "music = off\r\n".
        return text.substr(0, from) + line + text.substr(to);
    }
    // Added in the file's own line ends.
    size_t firstEnd = text.find('\n');
    std::string lineEnd =
        firstEnd != std::string::npos && firstEnd > 0 && text[firstEnd - 1] == '\r' ? "\r\n" : "\n";
    std::string added = text;
    if (added.back() != '\n') {
        added += lineEnd;
    }
    return added + line + lineEnd;
}

void Settings::complain(const std::string& problem)
{
    if (complained) {
        return;
    }
    complained = true;
    fprintf(stderr, "stampedo: settings %s: %s\n", savedPlaceTold(SavedSettings).c_str(),
            printable(problem).c_str());
}

void Settings::load()
{
    // Set before reading, so even after a failed read the first change is written to the store.
    remembering = true;
    SavedRead read = readSaved(SavedSettings);
    if (!read.problem.empty()) {
        complain(read.problem
                 + "; playing with the defaults (kept aside as .corrupt when a setting changes)");
        return;
    }
    std::string problem = parseSettings(read.text, *this);
    if (!problem.empty()) {
        complain(problem);
    }
}

void Settings::save(const char* key)
{
    if (!remembering) {
        return;
    }
    const std::string value = settingValue(*this, key);
    SavedOutcome outcome = changeSaved(SavedSettings, [&](const SavedRead& now) {
        SavedChange change;
        change.write = true;
        // A store the game cannot use is kept aside, and a new one made.
        change.keepAside = !now.problem.empty();
        change.text = rewriteSetting(now.text, key, value);
        return change;
    });
    // changeSaved can report a problem and still have written, for example when keeping the old
    // copy aside failed but the new text was written.
    if (outcome.written && !outcome.problem.empty()) {
        complain(outcome.problem + "; the change is written");
    } else if (!outcome.problem.empty()) {
        complain(outcome.problem + "; the change lasts for this run only");
    }
}
