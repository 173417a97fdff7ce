// Recordings and traces as real files: a recording is written beside its name
// as NAME.part, readable by a follower after every flush, and takes the name
// (replacing a file there) only when finished; a recording to replay is read
// whole, and anything but a regular file within the cap is refused.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/RunFiles.h"

namespace {
std::string readFile(const std::string& path)
{
    // Reads the file's bytes whole; a file that cannot be opened reads as "".
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool exists(const std::string& path)
{
    struct stat status;
    // lstat reports a link itself, so a dangling link still counts as existing.
    return lstat(path.c_str(), &status) == 0;
}

class RunFiles : public testing::Test {
protected:
    void SetUp() override
    {
        char made[] = "/tmp/stampedo-run-XXXXXX";
        // mkdtemp replaces the XXXXXX in place. On failure the ASSERT ends SetUp before folder is
        // used.
        ASSERT_NE(nullptr, mkdtemp(made));
        folder = made;
        name = folder + "/game.rec";
    }

    void TearDown() override
    {
        std::string command = "rm -rf '" + folder + "'";
        EXPECT_EQ(0, system(command.c_str()));
    }

    std::string folder, name;
};
}

TEST_F(RunFiles, ARecordingIsFollowedAsItGrowsAndNamedWhenFinished)
{
    // An older file already holds the name, to show that it survives until finish and is then
    // replaced.
    std::ofstream(name) << "an older game\n";
    RunOutput output;
    ASSERT_EQ("", output.open(name, true));
    output.write("first\n");
    // A write alone hands nothing on; a follower sees the bytes only after flush.
    EXPECT_EQ("", readFile(name + ".part")) << "nothing is handed on before the flush";
    EXPECT_EQ("", output.flush());
    EXPECT_EQ("first\n", readFile(name + ".part"));
    EXPECT_EQ("an older game\n", readFile(name)) << "the old file stays until the end";
    output.write("second\n");
    EXPECT_EQ("", output.finish());
    EXPECT_FALSE(output.isOpen());
    EXPECT_FALSE(exists(name + ".part"));
    EXPECT_EQ("first\nsecond\n", readFile(name));
}

TEST_F(RunFiles, ATraceIsWrittenUnderItsOwnName)
{
    RunOutput output;
    // With false, the output is a trace: it is written straight to its name, with no .part.
    ASSERT_EQ("", output.open(name, false));
    output.write("a line\n");
    EXPECT_EQ("", output.flush());
    EXPECT_EQ("a line\n", readFile(name));
    EXPECT_EQ("", output.finish());
    EXPECT_FALSE(exists(name + ".part"));
}

TEST_F(RunFiles, ARecordingThatNeverBeganLeavesNothing)
{
    RunOutput output;
    ASSERT_EQ("", output.open(name, true));
    // Discarding right after open removes the .part and never creates the name.
    output.discard();
    EXPECT_FALSE(exists(name + ".part"));
    EXPECT_FALSE(exists(name));
}

TEST_F(RunFiles, WhatCannotBeWrittenSaysWhy)
{
    RunOutput output;
    // The message names the .part path, since that is what open creates, followed by the system's
    // error text.
    EXPECT_EQ("cannot write " + folder + "/none/game.rec.part: No such file or directory",
              output.open(folder + "/none/game.rec", true));
    EXPECT_FALSE(output.isOpen());
}

TEST_F(RunFiles, ARecordingIsReadWholeAndOnlyFromARegularFile)
{
    std::string fifo = folder + "/fifo";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    // Eight bytes, exactly the cap of 8, read whole; the same file with a cap of 7 is refused.
    std::ofstream(name) << "12345678";
    std::string text = "left over";
    EXPECT_EQ("", readRunInput(name, 8, text));
    EXPECT_EQ("12345678", text);
    const struct {
        std::string path;
        size_t cap;
        const char* problem;
    } cases[] = {
        {folder + "/missing", 8, "No such file or directory"},
        {folder, 8, "not a regular file"},
        {fifo, 8, "not a regular file"},
        {name, 7, "larger than 7 bytes"},
    };
    for (const auto& c : cases) {
        // Each case starts from leftover text, and every failed read must empty it.
        text = "left over";
        EXPECT_EQ(c.problem, readRunInput(c.path, c.cap, text)) << c.path;
        EXPECT_EQ("", text) << c.path;
    }
}
