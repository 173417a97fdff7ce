/*
 * Reads and writes the per-timing table of best scores as text: parseBestScores accepts only the
 * format line followed by unique "name count" lines, and formatBestScores writes that same shape
 * back. The BestScores record loads the table from the saved store at start-up. At each game's end
 * it re-reads the store and compares the game's count with it. On a new best it rewrites the store
 * inside changeSaved, judging against what is stored at that moment. Problems reach stderr through
 * complain, which speaks only once per run.
 */
#include "app/BestScores.h"

#include <cstdio>
#include <sstream>

#include "base/Printable.h"
#include "base/SavedFile.h"

const char* const bestScoresFormat = "stampedo best scores 1";

BestScores bestScores;

namespace {
const int mostBulls = 99999;

// Digits only, one to five of them, so std::stoi cannot throw or overflow; leading zeros pass, so
// "00042" reads as 42.
bool parseCount(const std::string& word, int& count)
{
    if (word.empty() || word.size() > 5
        || word.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    count = std::stoi(word);
    return count <= mostBulls;
}

// Lowercase ASCII letters only, at least one; a timing name with a digit, capital or hyphen makes
// parseBestScores reject the whole text.
bool isName(const std::string& word)
{
    return !word.empty()
           && word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos;
}
}

bool parseBestScores(const std::string& text, std::map<std::string, int>& best)
{
    // Entries go into a local table that is copied to best only at the end, so on any failure best
    // is left as it was.
    std::map<std::string, int> read;
    const std::string byteOrderMark = "\xEF\xBB\xBF";
    // A byte-order mark is skipped only at the very start of the text.
    std::istringstream lines(text.compare(0, 3, byteOrderMark) == 0 ? text.substr(3) : text);
    std::string line;
    // Every line, the first too, without the CR of a CRLF line end.
    auto nextLine = [&]() {
        if (!std::getline(lines, line)) {
            return false;
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        return true;
    };
    // An empty text fails here: the format line must come first and match exactly, after any mark
    // and CR are removed.
    if (!nextLine() || line != bestScoresFormat) {
        return false;
    }
    while (nextLine()) {
        // Blank lines between entries are allowed.
        if (line.empty()) {
            continue;
        }
        // The name ends at the first space and the rest is the count, so "relaxed  12" with two
        // spaces fails: its count word begins with a space.
        size_t space = line.find(' ');
        int count = 0;
        // A timing named twice fails the whole text rather than keeping either count.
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

// Lines come out in the map's key order, each ending in "\n", so the text ends in a newline and
// parses back to the same table.
std::string formatBestScores(const std::map<std::string, int>& best)
{
    std::string text = std::string(bestScoresFormat) + "\n";
    for (const auto& entry : best) {
        text += entry.first + " " + std::to_string(entry.second) + "\n";
    }
    return text;
}

namespace {
// The table a read of the store holds; false when it cannot be used (then
// the table is empty: no best).
bool tableOf(const SavedRead& read, std::map<std::string, int>& table)
{
    table.clear();
    // A store that does not exist yet is a usable empty table.
    if (!read.found) {
        return true;
    }
    return read.problem.empty() && parseBestScores(read.text, table);
}
}

void BestScores::complain(const std::string& problem)
{
    // Only the first problem of a run is printed; later ones are dropped.
    if (complained) {
        return;
    }
    complained = true;
    fprintf(stderr, "stampedo: best scores %s: %s; playing on\n",
            savedPlaceTold(SavedBestScores).c_str(), printable(problem).c_str());
}

void BestScores::load()
{
    // Set even when the read fails, so later games still try to write to the store.
    remembering = true;
    best.clear();
    SavedRead read = readSaved(SavedBestScores);
    // A read problem and an unparseable text are told differently; both leave best empty.
    if (!read.problem.empty()) {
        complain(read.problem + ", counted as no best");
    } else if (!tableOf(read, best)) {
        complain(
            "not a best-scores file, counted as no best (kept aside as .corrupt when a new best "
            "is written)");
    }
}

int BestScores::bestFor(const char* timing) const
{
    auto found = best.find(timing);
    return found == best.end() ? 0 : found->second;
}

std::string BestScores::gameOverLine(const char* timing, bool standardTiming) const
{
    // A new best names no count: the game-over screen says only that it is new.
    if (newBest) {
        return standardTiming ? "new best!" : "new best at " + std::string(timing) + " timing!";
    }
    // Zero means the store holds no best for this timing and this game roped none.
    if (shownBest == 0) {
        return "";
    }
    std::string line = "best " + std::to_string(shownBest);
    return standardTiming ? line : line + ", " + timing + " timing";
}

void BestScores::recordGame(const char* timing, int roped)
{
    if (remembering) {
        // A best set by another run since start-up counts too; a failed read leaves best empty, so
        // this game is judged against 0.
        tableOf(readSaved(SavedBestScores), best);
    }
    int before = bestFor(timing);
    newBest = roped > before;
    // Stored 7, roped 9: newBest is true and shownBest 9; roped 7 only ties, so newBest is false
    // and shownBest stays 7.
    shownBest = newBest ? roped : before;
    if (!newBest) {
        return;
    }
    // Kept in memory even when not remembering, so later games of the same run compare with it.
    best[timing] = roped;
    if (!remembering) {
        return;
    }
    // Judged again under the lock: another game may have ended in between.
    SavedOutcome outcome = changeSaved(SavedBestScores, [&](const SavedRead& now) {
        SavedChange change;
        std::map<std::string, int> stored;
        // An unusable current store marks the change to keep its text aside; stored is then empty,
        // so the written table holds only this game's best.
        change.keepAside = !tableOf(now, stored);
        auto found = stored.find(timing);
        // A count at least as high, stored meanwhile by another run, turns this game's new best
        // back into a plain best.
        if (found != stored.end() && found->second >= roped) {
            newBest = false;
            shownBest = found->second;
        } else {
            stored[timing] = roped;
            change.write = true;
            change.text = formatBestScores(stored);
        }
        // best follows the stored table either way, so other runs' entries show in this one too.
        best = stored;
        return change;
    });
    // A problem after the write landed is still told, but worded as not losing the best.
    if (outcome.written && !outcome.problem.empty()) {
        complain(outcome.problem + "; the new best is written");
    } else if (!outcome.problem.empty()) {
        complain(outcome.problem + ", the new best is not kept");
    }
}
