// The best scores kept in a real file under a temporary XDG_DATA_HOME: two
// games in a row, a corrupt, unreadable or unwritable store (the game plays
// on, says so in one line, and loses nothing), and a write killed at every
// stage, which leaves the old file or the new one, whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/BestScores.h"
#include "base/SavedFile.h"

namespace {
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

bool exists(const std::string& path)
{
    struct stat status;
    return lstat(path.c_str(), &status) == 0;
}

int lines(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

class BestScoreFile : public testing::Test {
protected:
    void SetUp() override
    {
        char made[] = "/tmp/stampedo-best-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(made));
        home = made;
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        folder = home + "/stampedo";
        file = folder + "/best-scores";
    }

    void TearDown() override
    {
        std::string command = "rm -rf '" + home + "'";
        EXPECT_EQ(0, system(command.c_str()));
        unsetenv("XDG_DATA_HOME");
    }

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
        ASSERT_EQ(0, mkdir(folder.c_str(), 0700));
        writeFile(file, text);
    }

    std::string home, folder, file;
};

TEST_F(BestScoreFile, TwoGamesInATemporaryHome)
{
    BestScores first;
    EXPECT_EQ("", run("standard", 3, first)) << "a first run has nothing to say";
    EXPECT_TRUE(first.newBest);
    EXPECT_EQ(3, first.shownBest);
    EXPECT_EQ("stampedo best scores 1\nstandard 3\n", readFile(file));

    BestScores second;
    EXPECT_EQ("", run("standard", 2, second));
    EXPECT_FALSE(second.newBest);
    EXPECT_EQ(3, second.shownBest);
    EXPECT_EQ("stampedo best scores 1\nstandard 3\n", readFile(file));

    // Each timing setting has a best of its own.
    BestScores third;
    EXPECT_EQ("", run("gentle", 1, third));
    EXPECT_TRUE(third.newBest);
    third.recordGame("standard", 4);
    EXPECT_TRUE(third.newBest);
    EXPECT_EQ("stampedo best scores 1\ngentle 1\nstandard 4\n", readFile(file));
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ("best-scores\n", [&] {
        std::string command = "ls -A '" + folder + "' > '" + home + "/list'";
        EXPECT_EQ(0, system(command.c_str()));
        return readFile(home + "/list");
    }());
}

TEST_F(BestScoreFile, AGameWithNothingRopedWritesNothing)
{
    BestScores scores;
    EXPECT_EQ("", run("standard", 0, scores));
    EXPECT_FALSE(scores.newBest);
    EXPECT_EQ(0, scores.shownBest);
    EXPECT_FALSE(exists(folder));
}

const char* const corruptTexts[] = {
    "",
    "standard 3\n",
    "stampedo best scores 2\nstandard 3\n",
    "stampedo best scores 1\nstandard 3",
    "stampedo best scores 1\nstandard -3\n",
    "stampedo best scores 1\nstandard 3\nstandard 4\n",
    "stampedo best scores 1\nstandard 123456\n",
    "stampedo best scores 1\nStandard 3\n",
    "stampedo best scores 1\nstandard  3\n",
    "\x89PNG\r\n\x1a\n",
};

TEST_F(BestScoreFile, ACorruptFileCountsAsNoBestAndIsKeptAsideOnce)
{
    for (const char* corrupt : corruptTexts) {
        SCOPED_TRACE(testing::PrintToString(std::string(corrupt)));
        TearDown();
        SetUp();
        storeOld(corrupt);
        BestScores scores;
        std::string told = run("standard", 2, scores);
        EXPECT_EQ(1, lines(told)) << told;
        EXPECT_NE(std::string::npos, told.find(file)) << told;
        EXPECT_TRUE(scores.newBest);
        EXPECT_EQ("stampedo best scores 1\nstandard 2\n", readFile(file));
        EXPECT_EQ(corrupt, readFile(file + ".corrupt"));

        // The next new best replaces the good file and leaves the corrupt
        // copy as it was.
        scores.recordGame("standard", 5);
        EXPECT_EQ("stampedo best scores 1\nstandard 5\n", readFile(file));
        EXPECT_EQ(corrupt, readFile(file + ".corrupt"));
    }
}

TEST_F(BestScoreFile, AnUnreadableStoreIsToldAndNeverWaitedOn)
{
    const struct {
        const char* name;
        int (*make)(const char* path);
    } unreadable[] = {
        {"a folder", [](const char* path) { return mkdir(path, 0700); }},
        {"a named pipe", [](const char* path) { return mkfifo(path, 0600); }},
    };
    for (const auto& u : unreadable) {
        SCOPED_TRACE(u.name);
        TearDown();
        SetUp();
        ASSERT_EQ(0, mkdir(folder.c_str(), 0700));
        ASSERT_EQ(0, u.make(file.c_str()));
        BestScores scores;
        std::string told = run("standard", 1, scores);
        EXPECT_EQ(1, lines(told)) << told;
        EXPECT_NE(std::string::npos, told.find("not a regular file")) << told;
        EXPECT_TRUE(scores.newBest);
        // Set aside, not destroyed; the new best written in its place.
        EXPECT_TRUE(exists(file + ".corrupt"));
        EXPECT_EQ("stampedo best scores 1\nstandard 1\n", readFile(file));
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

TEST_F(BestScoreFile, NoHomeAtAllPlaysOn)
{
    unsetenv("XDG_DATA_HOME");
    std::string savedHome = getenv("HOME") ? getenv("HOME") : "";
    unsetenv("HOME");
    BestScores scores;
    std::string told = run("standard", 2, scores);
    setenv("HOME", savedHome.c_str(), 1);
    EXPECT_TRUE(scores.newBest);
    EXPECT_EQ(1, lines(told)) << told;
    EXPECT_NE(std::string::npos, told.find("no home folder")) << told;
}

// The stage at which the child writing a new best is killed.
const char* killAt = "";

void killHere(const char* stage)
{
    if (std::string(stage) == killAt) {
        raise(SIGKILL);
    }
}

TEST_F(BestScoreFile, AKillDuringTheWriteLeavesAWholeFile)
{
    const struct {
        const char* stage;
        int best;  // what the file holds afterwards
    } kills[] = {{"half-written", 3}, {"synced", 3}, {"renamed", 9}};
    for (const auto& k : kills) {
        SCOPED_TRACE(k.stage);
        TearDown();
        SetUp();
        storeOld("stampedo best scores 1\nstandard 3\n");
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            killAt = k.stage;
            savedWriteFault = killHere;
            BestScores scores;
            scores.load();
            scores.recordGame("standard", 9);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(child, waitpid(child, &status, 0));
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        BestScores after;
        testing::internal::CaptureStderr();
        after.load();
        EXPECT_EQ("", testing::internal::GetCapturedStderr());
        EXPECT_EQ(k.best, after.bestFor("standard"));
        EXPECT_FALSE(exists(file + ".corrupt"));
    }
}
}
