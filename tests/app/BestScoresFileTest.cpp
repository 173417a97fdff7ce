// The best scores kept in a real file under a temporary XDG_DATA_HOME: games
// in a row and two games at once (real processes: neither loses the other's
// best), a corrupt, unreadable or unwritable store (the game plays on, says
// so in one line, and loses nothing), and a write killed at every stage,
// which leaves the old file or the new one, whole, and no litter.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "SavedHome.h"
#include "app/BestScores.h"
#include "base/SavedFile.h"

namespace {
using Names = std::vector<std::string>;

int lines(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Only printable bytes, and one line end at the end.
bool oneCleanLine(const std::string& told)
{
    return lines(told) == 1 && told.back() == '\n'
           && std::none_of(told.begin(), told.end() - 1, [](char c) {
                  return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
              });
}

class BestScoreFile : public SavedHome {
protected:
    // A run of the game: loads the store, then plays one game; returns what
    // it told on stderr.
    std::string run(const char* timing, int roped, BestScores& scores)
    {
        testing::internal::CaptureStderr();
        scores.load();
        scores.recordGame(timing, roped);
        return testing::internal::GetCapturedStderr();
    }

    void storeOld(const std::string& text)
    {
        ASSERT_EQ(0, system(("mkdir -p '" + dataFolder + "'").c_str()));
        writeFile(bestScoresFile, text);
    }

    // A fresh home for the next case of a table.
    void again()
    {
        TearDown();
        SetUp();
    }
};

TEST_F(BestScoreFile, TwoGamesInATemporaryHome)
{
    BestScores first;
    EXPECT_EQ("", run("standard", 3, first)) << "a first run has nothing to say";
    EXPECT_TRUE(first.newBest);
    EXPECT_EQ(3, first.shownBest);
    EXPECT_EQ("stampedo best scores 1\nstandard 3\n", readFile(bestScoresFile));

    BestScores second;
    EXPECT_EQ("", run("standard", 2, second));
    EXPECT_FALSE(second.newBest);
    EXPECT_EQ(3, second.shownBest);
    EXPECT_EQ("stampedo best scores 1\nstandard 3\n", readFile(bestScoresFile));

    // Each timing setting has a best of its own.
    BestScores third;
    EXPECT_EQ("", run("gentle", 1, third));
    EXPECT_TRUE(third.newBest);
    third.recordGame("standard", 4);
    EXPECT_TRUE(third.newBest);
    EXPECT_EQ("stampedo best scores 1\ngentle 1\nstandard 4\n", readFile(bestScoresFile));
    // Nothing but the file and the lock all games take is left in the folder.
    EXPECT_EQ((Names{"best-scores", "best-scores.lock"}), listing(dataFolder));
}

TEST_F(BestScoreFile, AGameWithNothingRopedWritesNothingAndShowsNoBest)
{
    BestScores scores;
    EXPECT_EQ("", run("standard", 0, scores));
    EXPECT_FALSE(scores.newBest);
    EXPECT_EQ(0, scores.shownBest);
    EXPECT_EQ("", scores.gameOverLine("standard", true));
    EXPECT_FALSE(exists(dataFolder));
}

TEST_F(BestScoreFile, TheGameOverLine)
{
    const struct {
        bool newBest;
        int shownBest;
        const char* timing;
        const char* line;
    } cases[] = {
        {false, 0, "standard", ""},         {false, 0, "gentle", ""},
        {true, 1, "standard", "new best!"}, {true, 4, "gentle", "new best at gentle timing!"},
        {false, 7, "standard", "best 7"},   {false, 7, "unhurried", "best 7, unhurried timing"},
    };
    for (const auto& c : cases) {
        BestScores scores;
        scores.newBest = c.newBest;
        scores.shownBest = c.shownBest;
        EXPECT_EQ(c.line, scores.gameOverLine(c.timing, std::string(c.timing) == "standard"));
    }
}

TEST_F(BestScoreFile, AnotherEditorsLineEndsAndByteOrderMarkAreRead)
{
    const char* const texts[] = {
        "stampedo best scores 1\r\ngentle 2\r\nstandard 3\r\n",
        "\xEF\xBB\xBFstampedo best scores 1\ngentle 2\nstandard 3\n",
        "\xEF\xBB\xBFstampedo best scores 1\r\ngentle 2\r\n\r\nstandard 3\r\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        again();
        storeOld(text);
        BestScores scores;
        EXPECT_EQ("", run("standard", 4, scores));
        EXPECT_TRUE(scores.newBest);
        // Written back as the game writes, the other best kept.
        EXPECT_EQ("stampedo best scores 1\ngentle 2\nstandard 4\n", readFile(bestScoresFile));
        EXPECT_EQ((Names{"best-scores", "best-scores.lock"}), listing(dataFolder));
    }
}

const char* const corruptTexts[] = {
    "",
    "standard 3\n",
    "stampedo best scores 2\nstandard 3\n",
    "stampedo best scores 1\nstandard 3",
    "stampedo best scores 1\r\nstandard 3\r",
    "stampedo best scores 1\nstandard -3\n",
    "stampedo best scores 1\nstandard 3\nstandard 4\n",
    "stampedo best scores 1\nstandard 123456\n",
    "stampedo best scores 1\nStandard 3\n",
    "stampedo best scores 1\nstandard  3\n",
    "stampedo best scores 1\nstandard 3\r\r\n",
    "\xEF\xBB\xBF\xEF\xBB\xBFstampedo best scores 1\nstandard 3\n",
    "\x89PNG\r\n\x1a\n",
};

TEST_F(BestScoreFile, EachCorruptFileIsKeptAsideUnderANewName)
{
    for (const char* corrupt : corruptTexts) {
        SCOPED_TRACE(testing::PrintToString(std::string(corrupt)));
        again();
        storeOld(corrupt);
        BestScores scores;
        std::string told = run("standard", 2, scores);
        EXPECT_TRUE(oneCleanLine(told)) << told;
        EXPECT_NE(std::string::npos, told.find(bestScoresFile)) << told;
        EXPECT_TRUE(scores.newBest);
        EXPECT_EQ("stampedo best scores 1\nstandard 2\n", readFile(bestScoresFile));
        EXPECT_EQ(corrupt, readFile(bestScoresFile + ".corrupt"));

        // The next new best replaces the good file and leaves the corrupt
        // copy as it was.
        scores.recordGame("standard", 5);
        EXPECT_EQ("stampedo best scores 1\nstandard 5\n", readFile(bestScoresFile));

        // Broken again: kept beside the first, which stays as it was.
        writeFile(bestScoresFile, std::string("again: ") + corrupt);
        BestScores next;
        told = run("standard", 1, next);
        EXPECT_TRUE(oneCleanLine(told)) << told;
        EXPECT_EQ("stampedo best scores 1\nstandard 1\n", readFile(bestScoresFile));
        EXPECT_EQ(corrupt, readFile(bestScoresFile + ".corrupt"));
        EXPECT_EQ(std::string("again: ") + corrupt, readFile(bestScoresFile + ".corrupt-2"));
    }
}

TEST_F(BestScoreFile, TheNewBestIsWrittenWhenTheCorruptCopyCannotBeKept)
{
    // A folder where the first copy would go: the copy takes the next name.
    storeOld("junk\n");
    ASSERT_EQ(0, mkdir((bestScoresFile + ".corrupt").c_str(), 0700));
    BestScores scores;
    std::string told = run("standard", 2, scores);
    EXPECT_TRUE(scores.newBest);
    EXPECT_EQ("stampedo best scores 1\nstandard 2\n", readFile(bestScoresFile));
    EXPECT_EQ("junk\n", readFile(bestScoresFile + ".corrupt-2"));
    EXPECT_TRUE(oneCleanLine(told)) << told;

    // Every name taken: this copy is lost, but the best is written (the run's
    // one line has told that the file is broken).
    writeFile(bestScoresFile + ".corrupt-3", "kept before\n");
    writeFile(bestScoresFile, "junk again\n");
    BestScores next;
    told = run("standard", 3, next);
    EXPECT_TRUE(next.newBest);
    EXPECT_EQ("stampedo best scores 1\nstandard 3\n", readFile(bestScoresFile));
    EXPECT_EQ("junk\n", readFile(bestScoresFile + ".corrupt-2"));
    EXPECT_EQ("kept before\n", readFile(bestScoresFile + ".corrupt-3"));
    EXPECT_TRUE(oneCleanLine(told)) << told;
}

TEST_F(BestScoreFile, AnUnreadableStoreIsToldAndNeverWaitedOn)
{
    const struct {
        const char* name;
        int (*make)(const char* path);
        const char* told;
    } unreadable[] = {
        {"a folder", [](const char* path) { return mkdir(path, 0700); }, "not a regular file"},
        {"a named pipe", [](const char* path) { return mkfifo(path, 0600); }, "not a regular file"},
        // It says it is empty, and never ends.
        {"a link to /proc/self/pagemap",
         [](const char* path) { return symlink("/proc/self/pagemap", path); }, "too big"},
        {"100 KiB of lines",
         [](const char* path) {
             writeFile(path, "stampedo best scores 1\n" + std::string(100 * 1024, '\n'));
             return 0;
         },
         "too big"},
    };
    for (const auto& u : unreadable) {
        SCOPED_TRACE(u.name);
        again();
        ASSERT_EQ(0, system(("mkdir -p '" + dataFolder + "'").c_str()));
        ASSERT_EQ(0, u.make(bestScoresFile.c_str()));
        // Its own process, which a read that never ends cannot hang.
        Process game([&](Process&) {
            BestScores scores;
            scores.load();
            scores.recordGame("standard", 1);
            EXPECT_TRUE(scores.newBest);
        });
        EXPECT_EQ(0, game.wait());
        std::string told = game.errors();
        EXPECT_TRUE(oneCleanLine(told)) << told;
        EXPECT_NE(std::string::npos, told.find(u.told)) << told;
        // Kept aside, not destroyed; the new best written in its place.
        EXPECT_TRUE(exists(bestScoresFile + ".corrupt"));
        EXPECT_EQ("stampedo best scores 1\nstandard 1\n", readFile(bestScoresFile));
    }
}

TEST_F(BestScoreFile, AStoreThatCannotBeWrittenPlaysOn)
{
    // A data folder that is a file: nothing can be made under it (as root
    // too, unlike a folder without write permission).
    writeFile(home + "/not-a-folder", "");
    setenv("XDG_DATA_HOME", (home + "/not-a-folder").c_str(), 1);
    BestScores scores;
    testing::internal::CaptureStderr();
    scores.load();
    scores.recordGame("standard", 4);
    EXPECT_TRUE(scores.newBest);
    EXPECT_EQ(4, scores.shownBest);
    scores.recordGame("standard", 6);
    std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, lines(told)) << "one line a run: " << told;
    EXPECT_NE(std::string::npos, told.find("cannot make its folder")) << told;
    EXPECT_EQ(6, scores.bestFor("standard"));
}

TEST_F(BestScoreFile, NoHomeAtAllPlaysOnAndSaysWhichVariablesAreMissing)
{
    unsetenv("XDG_DATA_HOME");
    std::string savedHome = getenv("HOME") ? getenv("HOME") : "";
    unsetenv("HOME");
    BestScores scores;
    std::string told = run("standard", 2, scores);
    setenv("HOME", savedHome.c_str(), 1);
    EXPECT_TRUE(scores.newBest);
    EXPECT_TRUE(oneCleanLine(told)) << told;
    EXPECT_NE(std::string::npos, told.find("XDG_DATA_HOME nor HOME")) << told;
}

TEST_F(BestScoreFile, ControlBytesInThePathAreShownEscaped)
{
    std::string odd = home + "/odd\x1b[2J\rfolder";
    setenv("XDG_DATA_HOME", odd.c_str(), 1);
    ASSERT_EQ(0, system(("mkdir -p '" + odd + "/stampedo'").c_str()));
    writeFile(odd + "/stampedo/best-scores", "junk\n");
    BestScores scores;
    std::string told = run("standard", 0, scores);
    EXPECT_TRUE(oneCleanLine(told)) << told;
    EXPECT_NE(std::string::npos, told.find("odd\\x1B[2J\\x0Dfolder")) << told;
}

// A game in a process of its own: loads the store, says "loaded", plays a
// game of `roped` bulls when told, and says what its game-over screen shows.
void game(Process& self, const char* timing, int roped)
{
    BestScores scores;
    scores.load();
    self.say("loaded");
    self.hear();
    scores.recordGame(timing, roped);
    self.say(scores.gameOverLine(timing, std::string(timing) == "standard"));
}

TEST_F(BestScoreFile, TwoGamesAtOnceLoseNoBest)
{
    storeOld("stampedo best scores 1\ngentle 1\nstandard 1\n");
    // Three games started before any of them ends.
    Process a([](Process& self) { game(self, "standard", 5); });
    Process b([](Process& self) { game(self, "gentle", 4); });
    Process c([](Process& self) { game(self, "standard", 3); });
    for (Process* p : {&a, &b, &c}) {
        ASSERT_EQ("loaded", p->next());
    }
    a.tell("end");
    EXPECT_EQ("new best!", a.next());
    b.tell("end");
    EXPECT_EQ("new best at gentle timing!", b.next());
    // Above the best it read at its start, below the one A has set since.
    c.tell("end");
    EXPECT_EQ("best 5", c.next());
    for (Process* p : {&a, &b, &c}) {
        EXPECT_EQ(0, p->wait());
        EXPECT_EQ("", p->errors());
    }
    EXPECT_EQ("stampedo best scores 1\ngentle 4\nstandard 5\n", readFile(bestScoresFile));
}

// The stage at which a write in a child stops: the child says it and waits
// for a word, or is killed there.
const char* stopAt = "";
bool killThere = false;

void stopHere(const char* stage)
{
    if (std::string(stage) != stopAt) {
        return;
    }
    if (killThere) {
        raise(SIGKILL);
    }
    Process::self->say(stage);
    Process::self->hear();
}

TEST_F(BestScoreFile, AGameWaitsForTheWriteOfAnother)
{
    storeOld("stampedo best scores 1\n");
    // A stops in the middle of its write, its temporary file half-written.
    Process a([](Process& self) {
        stopAt = "half-written";
        savedWriteFault = stopHere;
        game(self, "standard", 5);
    });
    ASSERT_EQ("loaded", a.next());
    Process b([](Process& self) {
        stopAt = "waiting";
        savedWriteFault = stopHere;
        game(self, "gentle", 4);
    });
    ASSERT_EQ("loaded", b.next());
    a.tell("end");
    ASSERT_EQ("half-written", a.next());
    // B waits for A's lock; it neither writes nor takes A's temporary for a
    // leftover of a killed write.
    b.tell("end");
    std::string heard = b.next();
    EXPECT_EQ("waiting", heard);
    if (heard == "waiting") {
        b.tell("go on");
    }
    a.tell("go on");
    EXPECT_EQ("new best!", a.next());
    EXPECT_EQ("new best at gentle timing!", b.next());
    EXPECT_EQ(0, a.wait());
    EXPECT_EQ(0, b.wait());
    EXPECT_EQ("", a.errors() + b.errors());
    EXPECT_EQ("stampedo best scores 1\ngentle 4\nstandard 5\n", readFile(bestScoresFile));
    EXPECT_EQ((Names{"best-scores", "best-scores.lock"}), listing(dataFolder));
}

TEST_F(BestScoreFile, AKillDuringTheWriteLeavesAWholeFileAndTheNextWriteClearsUp)
{
    const struct {
        const char* stage;
        int best;           // what the file holds afterwards
        bool leavesLitter;  // a temporary file stays behind
    } kills[] = {{"half-written", 3, true},
                 {"synced", 3, true},
                 {"renamed", 9, false},
                 {"locked", 3, false}};
    for (const auto& k : kills) {
        SCOPED_TRACE(k.stage);
        again();
        storeOld("stampedo best scores 1\nstandard 3\n");
        // A player's own copy, named much like a temporary file.
        writeFile(bestScoresFile + ".backup", "mine\n");
        stopAt = k.stage;
        Process killed([](Process&) {
            killThere = true;
            savedWriteFault = stopHere;
            BestScores scores;
            scores.load();
            scores.recordGame("standard", 9);
        });
        int status = killed.wait();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        EXPECT_EQ(k.leavesLitter ? 4u : 3u, listing(dataFolder).size());

        BestScores after;
        testing::internal::CaptureStderr();
        after.load();
        EXPECT_EQ("", testing::internal::GetCapturedStderr());
        EXPECT_EQ(k.best, after.bestFor("standard"));
        // The next write, by any game, removes what the killed one left.
        after.recordGame("standard", 20);
        EXPECT_EQ("stampedo best scores 1\nstandard 20\n", readFile(bestScoresFile));
        EXPECT_EQ((Names{"best-scores", "best-scores.backup", "best-scores.lock"}),
                  listing(dataFolder));
    }
}
}
