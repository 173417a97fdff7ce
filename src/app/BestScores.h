// The most bulls roped in one game, kept between runs for each timing
// setting. Read once at start-up, written only when a game ends with a new
// best. A missing, unreadable or corrupt store never stops the game: it
// counts as no best, and the first problem of a run is told on stderr in one
// line. A corrupt copy is set aside, not written over. One global record.
#pragma once

#include <map>
#include <string>

// The first line of the file: what it is, and which version of the format.
extern const char* const bestScoresFormat;

// "stampedo best scores 1", then one "TIMING BULLS" line per timing setting.
// False when the text is not that (bulls: 0 to 99999, each timing once).
bool parseBestScores(const std::string& text, std::map<std::string, int>& best);
std::string formatBestScores(const std::map<std::string, int>& best);

struct BestScores {
    std::map<std::string, int> best;  // timing setting's name to bulls roped
    bool remembering = false;         // loaded from the store, so games are written to it
    bool setAside = false;            // the stored copy is unusable: move it before writing
    bool complained = false;          // this run has told its one line on stderr

    // What the game-over screen shows about the game just ended.
    int shownBest = 0;
    bool newBest = false;

    // Reads the store and from then on remembers every new best in it.
    void load();
    int bestFor(const char* timing) const;  // 0 when none
    // At the end of a game: sets shownBest and newBest, and stores a new best.
    void recordGame(const char* timing, int roped);

private:
    void complain(const std::string& problem);
};

extern BestScores bestScores;
