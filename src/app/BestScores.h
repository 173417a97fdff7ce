// The most bulls roped in one game, kept between runs for each timing
// setting. Read at start-up and again when a game ends; written only when a
// game ends with a new best, judged against the store as it is then (another
// game may have set one meanwhile), and merged into it: every timing keeps
// the higher count. A missing, unreadable or corrupt store never stops the
// game: it counts as no best, and the first problem of a run is told on
// stderr in one line. A corrupt copy is kept aside, not written over. One
// global record.
#pragma once

#include <map>
#include <string>

// The first line of the file: what it is, and which version of the format.
extern const char* const bestScoresFormat;

// "stampedo best scores 1", then one "TIMING BULLS" line per timing setting.
// False when the text is not that (bulls: 0 to 99999, each timing once).
// Lines may end in CRLF and the text may begin with a UTF-8 byte-order mark,
// as an editor may leave them; the game writes neither.
bool parseBestScores(const std::string& text, std::map<std::string, int>& best);
std::string formatBestScores(const std::map<std::string, int>& best);

struct BestScores {
    std::map<std::string, int> best;  // timing setting's name to bulls roped
    bool remembering = false;         // loaded from the store, so games are written to it
    bool complained = false;          // this run has told its one line on stderr

    // What the game-over screen shows about the game just ended.
    int shownBest = 0;
    bool newBest = false;

    // Reads the store and from then on remembers every new best in it.
    void load();
    int bestFor(const char* timing) const;  // 0 when none
    // At the end of a game: re-reads the store, sets shownBest and newBest,
    // and stores a new best.
    void recordGame(const char* timing, int roped);
    // The game-over screen's line on it: "" when there is no best to show (a
    // first game that roped nothing), and the timing named unless it is the
    // standard one.
    std::string gameOverLine(const char* timing, bool standardTiming) const;

private:
    void complain(const std::string& problem);
};

extern BestScores bestScores;
