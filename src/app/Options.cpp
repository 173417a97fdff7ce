/*
 * Takes the game's own double-dash options out of argv, matching them against the gameOptions
 * table and leaving every other word for freeglut. The help text is built from the same table.
 * Each option is matched by exact name, with its value given after "=" or as the next word. The
 * first unknown option, missing value or unwanted value stops parsing with an error. On success
 * argv is compacted to the kept words and argc shrunk to their count; on error argc keeps its old
 * value.
 */
#include "app/Options.h"

#include <algorithm>

#include "base/Printable.h"

// The all-null entry at the end is where the loops stop; a null valueName means the option takes
// no value.
const GameOption gameOptions[] = {
    {"help", nullptr, "show this text and exit (also -h)"},
    {"version", nullptr, "show the version and exit"},
    {"timing", "NAME", "this run's timing: standard, relaxed, gentle, unhurried"},
    {"fullscreen", nullptr, "start fullscreen, the field letterboxed in the screen"},
    {"scale", "N|auto",
     "window N times 800x600, N from 1 to 4; auto follows the\n"
     "                      desktop's scale (its Xft.dpi resource)"},
    {"record", "FILE", "write this game to FILE, to be played again with --replay"},
    {"replay", "FILE", "play the game recorded in FILE again; Escape stops it"},
    {"fast", nullptr, "with --replay: as fast as the frames can be drawn"},
    {"trace", "FILE", "write the game's state to FILE, a line each frame"},
    {nullptr, nullptr, nullptr},
};

namespace {
// What a usage error may echo of a word of the command line.
const size_t longestEcho = 40;

const GameOption* findOption(const std::string& name)
{
    // Exact names only: "time" does not match "timing".
    for (const GameOption* option = gameOptions; option->name; ++option) {
        if (name == option->name) {
            return option;
        }
    }
    return nullptr;
}
}

bool CommandLine::has(const char* name) const
{
    // An option without a value is stored with an empty value, so presence is the only way to tell
    // it was given.
    return values.count(name) != 0;
}

// Empty both for an absent option and for one without a value; has tells them apart.
std::string CommandLine::value(const char* name) const
{
    auto found = values.find(name);
    return found == values.end() ? std::string() : found->second;
}

CommandLine parseCommandLine(int& argc, char** argv)
{
    CommandLine line;
    // argv[0] always stays; kept is where the next passed-on word goes.
    int kept = 1;
    bool ownOptions = true;
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        // After a bare "--", every word, even "--help", goes on to freeglut; the "--" itself is
        // dropped.
        if (ownOptions && word == "--") {
            ownOptions = false;
            continue;
        }
        if (ownOptions && word == "-h") {
            word = "--help";
        }
        // Single-dash words such as -display, their values and plain words all pass through.
        if (!ownOptions || word.compare(0, 2, "--") != 0) {
            argv[kept++] = argv[i];
            continue;
        }
        std::string name = word.substr(2);
        std::string value;
        // Only the first "=" splits: "--record=a=b" gives record the value "a=b".
        size_t equals = name.find('=');
        bool hasValue = equals != std::string::npos;
        if (hasValue) {
            value = name.substr(equals + 1);
            name.erase(equals);
        }
        const GameOption* option = findOption(name);
        if (!option) {
            line.error = "unknown option --" + printable(name, longestEcho);
        } else if (option->valueName && !hasValue) {
            if (i + 1 < argc) {
                // The next word is taken even when it begins with dashes: "--record --fast"
                // records to a file named "--fast".
                value = argv[++i];
            } else {
                line.error = "--" + name + " needs a value (" + option->valueName + ")";
            }
        } else if (!option->valueName && hasValue) {
            line.error = "--" + name + " takes no value";
        }
        if (!line.error.empty()) {
            break;
        }
        // A repeated option keeps its last value.
        line.values[name] = value;
    }
    if (line.error.empty()) {
        // argv stays null-terminated at its new end.
        argv[kept] = nullptr;
        argc = kept;
    }
    return line;
}

std::string echoedValue(const std::string& value)
{
    return "\"" + printable(value, longestEcho) + "\"";
}

std::string usageError(const std::string& problem)
{
    return "stampedo: " + problem + "\nTry 'stampedo --help'.\n";
}

std::string usageText()
{
    std::string text = "Usage: stampedo [OPTION]... [X OPTION]...\n"
                       "\n"
                       "Rope a dashing bull with two quick circles of the mouse: first round the\n"
                       "stump, then round the bull. See stampedo(6).\n"
                       "\n"
                       "Options:\n";
    for (const GameOption* option = gameOptions; option->name; ++option) {
        std::string left = std::string("  --") + option->name;
        if (option->valueName) {
            left += std::string(" ") + option->valueName;
        }
        // The left column is padded to 22 characters, or two spaces past a longer one: "  --help"
        // (8) and "  --scale N|auto" (16) both become 22, matching the continuation indent in the
        // scale help.
        left.resize(std::max<size_t>(left.size() + 2, 22), ' ');
        text += left + option->help + "\n";
    }
    text += "\n"
            "freeglut's own X options (-display DISPLAY, -iconic, -sync, ...)\n"
            "are passed on to it as they are.\n"
            "\n"
            "Keys:\n"
            "  P, Pause            pause and go on (a click goes on too)\n"
            "  M                   music off and on\n"
            "  T                   on the title screen: the next timing setting, the\n"
            "                      time a circle may take: standard 0.2 s, relaxed 0.4 s,\n"
            "                      gentle 0.8 s, unhurried 2 s\n"
            "  Escape              quit at any time\n"
            "  F11, Alt+Enter      fullscreen on and off\n"
            "\n"
            "Music and timing are kept in $XDG_CONFIG_HOME/stampedo/settings (by\n"
            "default ~/.config/stampedo/settings), the best scores in\n"
            "$XDG_DATA_HOME/stampedo/best-scores (~/.local/share/stampedo/best-scores).\n";
    return text;
}
