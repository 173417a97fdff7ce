#include "app/Settings.h"

#include <cstdio>
#include <sstream>

#include "base/SavedFile.h"
#include "play/TimingSetting.h"

Settings settings;

namespace {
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
    if (key == "music") {
        if (value != "on" && value != "off") {
            return "music is on or off, not \"" + value + "\"";
        }
        settings.music = value == "on";
        return "";
    }
    if (key == "timing") {
        int timing = findTiming(value);
        if (timing < 0) {
            return "timing is one of " + timingNames() + ", not \"" + value + "\"";
        }
        settings.timing = timing;
        return "";
    }
    return "unknown setting \"" + key + "\"";
}
}

std::string parseSettings(const std::string& text, Settings& settings)
{
    std::string first;
    std::istringstream lines(text);
    std::string line;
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
        if (!problem.empty() && first.empty()) {
            first = "line " + std::to_string(number) + ": " + problem + ", ignored";
        }
    }
    return first;
}

std::string formatSettings(const Settings& settings)
{
    return "# Stampedo's settings: music = on or off; timing = " + timingNames() + "\n"
           + "music = " + (settings.music ? "on" : "off") + "\n"
           + "timing = " + timingSettings[settings.timing].name + "\n";
}

void Settings::complain(const std::string& problem)
{
    if (complained) {
        return;
    }
    complained = true;
    fprintf(stderr, "stampedo: settings %s: %s\n", savedPlace(SavedSettings).c_str(),
            problem.c_str());
}

void Settings::load()
{
    remembering = true;
    SavedRead read = readSaved(SavedSettings);
    if (!read.problem.empty()) {
        complain(read.problem + "; playing with the defaults");
        return;
    }
    std::string problem = parseSettings(read.text, *this);
    if (!problem.empty()) {
        complain(problem);
    }
}

void Settings::save()
{
    if (!remembering) {
        return;
    }
    std::string problem = writeSaved(SavedSettings, formatSettings(*this));
    if (!problem.empty()) {
        complain(problem + "; the change lasts for this run only");
    }
}
