#include "app/BestScores.h"

#include <cstdio>
#include <sstream>

#include "base/SavedFile.h"

const char* const bestScoresFormat = "stampedo best scores 1";

BestScores bestScores;

namespace {
const int mostBulls = 99999;

bool parseCount(const std::string& word, int& count)
{
    if (word.empty() || word.size() > 5
        || word.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    count = std::stoi(word);
    return count <= mostBulls;
}

bool isName(const std::string& word)
{
    return !word.empty()
           && word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos;
}
}

bool parseBestScores(const std::string& text, std::map<std::string, int>& best)
{
    std::map<std::string, int> read;
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != bestScoresFormat) {
        return false;
    }
    while (std::getline(lines, line)) {
        if (line.empty()) {
            continue;
        }
        size_t space = line.find(' ');
        int count = 0;
        if (space == std::string::npos || !isName(line.substr(0, space))
            || !parseCount(line.substr(space + 1), count)
            || !read.emplace(line.substr(0, space), count).second) {
            return false;
        }
    }
    // A file cut short ends in the middle of a line.
    if (!text.empty() && text.back() != '\n') {
        return false;
    }
    best = read;
    return true;
}

std::string formatBestScores(const std::map<std::string, int>& best)
{
    std::string text = std::string(bestScoresFormat) + "\n";
    for (const auto& entry : best) {
        text += entry.first + " " + std::to_string(entry.second) + "\n";
    }
    return text;
}

void BestScores::complain(const std::string& problem)
{
    if (complained) {
        return;
    }
    complained = true;
    fprintf(stderr, "stampedo: best scores %s: %s; playing on\n",
            savedPlace(SavedBestScores).c_str(), problem.c_str());
}

void BestScores::load()
{
    remembering = true;
    best.clear();
    SavedRead read = readSaved(SavedBestScores);
    if (!read.found) {
        return;
    }
    if (!read.problem.empty()) {
        setAside = true;
        complain(read.problem + ", counted as no best");
    } else if (!parseBestScores(read.text, best)) {
        setAside = true;
        complain("not a best-scores file, counted as no best (kept as .corrupt when a new best is "
                 "written)");
    }
}

int BestScores::bestFor(const char* timing) const
{
    auto found = best.find(timing);
    return found == best.end() ? 0 : found->second;
}

void BestScores::recordGame(const char* timing, int roped)
{
    int before = bestFor(timing);
    newBest = roped > before;
    shownBest = newBest ? roped : before;
    if (!newBest) {
        return;
    }
    best[timing] = roped;
    if (!remembering) {
        return;
    }
    if (setAside) {
        std::string problem = setAsideSaved(SavedBestScores);
        if (!problem.empty()) {
            complain(problem + ", so the new best is not written");
            return;
        }
        setAside = false;
    }
    std::string problem = writeSaved(SavedBestScores, formatBestScores(best));
    if (!problem.empty()) {
        complain(problem + ", the new best is not kept");
    }
}
