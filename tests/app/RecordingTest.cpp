// A recording's text: every record writes and reads back the same, and a
// text from outside is refused in one line when it is not a recording of
// this platform's or holds any value out of range, while a line cut short
// by a crash only ends the recording early.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Recording.h"

namespace {
// A header with values at their edges: the seed is the largest 32-bit unsigned value, so a round
// trip would show any narrowing, and timing 2 appears in the first line as "gentle".
RecordingHeader desktopHeader()
{
    RecordingHeader header;
    header.platform = desktopPlatform;
    header.version = gameVersion;
    header.seed = 4294967295u;
    header.timing = 2;
    header.music = false;
    header.width = 1920;
    header.height = 1080;
    return header;
}

// The records a checked text holds, in order.
std::vector<std::string> recordsOf(const std::string& text)
{
    // The check also gives where the records begin and end. An unexpected refusal fails the test,
    // but the read still goes on between those bounds.
    RecordingCheck check = checkRecording(text, desktopPlatform);
    EXPECT_EQ("", check.refusal);
    std::vector<std::string> found;
    // The reader holds the text by address, so it walks the caller's string between the bounds the
    // check returned.
    RecordReader reader{&text, check.recordsFrom, check.recordsTo};
    while (!reader.atEnd()) {
        // Each record read is formatted back to its line, so the caller compares lines of text
        // rather than Record fields.
        found.push_back(formatRecord(reader.next()));
    }
    return found;
}
}

TEST(Recording, EveryRecordReadsBackAsWritten)
{
    // Each record kind appears once, most with numbers at the ends of their ranges: 32-bit ends
    // for clock and frame, 16-bit ends for move, 254 for a button, 255 for a key and 16384 for a
    // size. The refusal cases below check these same limits from the other side.
    const Record records[] = {
        {ClockRecord, -2147483647 - 1, 0, 0},
        {FrameRecord, 2147483647, 0, 0},
        {MoveRecord, -32768, 32767, 0},
        {DragRecord, 800, -5, 0},
        {PressRecord, 254, 0, 599},
        {ReleaseRecord, 0, 400, 300},
        {KeyRecord, 255, 0, 0},
        {KeyUpRecord, 0, 0, 0},
        {SpecialRecord, 11, 0, 0},
        {SpecialUpRecord, 108, 0, 0},
        {PauseKeyRecord, 0, 0, 0},
        {HiddenRecord, 0, 0, 0},
        {SizeRecord, 16384, 1, 0},
    };
    // The recording is built as a file holds it: the header line, then each record's line in
    // order. Each line is also kept apart for comparison.
    std::string text = formatHeader(desktopHeader());
    std::vector<std::string> written;
    for (const Record& record : records) {
        written.push_back(formatRecord(record));
        text += written.back();
    }
    // recordsOf also checks the whole text, so this also requires that the written text is not
    // refused.
    EXPECT_EQ(written, recordsOf(text));

    // Each header field read back must match what desktopHeader set, the unsigned seed included.
    RecordingCheck check = checkRecording(text, desktopPlatform);
    EXPECT_EQ(desktopPlatform, check.header.platform);
    EXPECT_EQ(gameVersion, check.header.version);
    EXPECT_EQ(4294967295u, check.header.seed);
    EXPECT_EQ(2, check.header.timing);
    EXPECT_FALSE(check.header.music);
    EXPECT_EQ(1920, check.header.width);
    EXPECT_EQ(1080, check.header.height);
}

TEST(Recording, TheFirstLineSaysHowTheRunBegan)
{
    // The first line has eight words in a fixed order. The seed is printed unsigned, the timing
    // and music as words, and the size as WIDTHxHEIGHT, followed by a newline.
    EXPECT_EQ("stampedo-recording format=1 platform=desktop version=" + std::string(gameVersion)
                  + " seed=4294967295 timing=gentle music=off size=1920x1080\n",
              formatHeader(desktopHeader()));
}

TEST(Recording, ALineCutShortEndsTheRecordingThere)
{
    // Cutting 3 bytes off "move 3 4\n" leaves "move 3" with no newline, so it is dropped. Cutting
    // at find("frame 17") + 7 leaves "frame 1", also dropped, which leaves only "clock 5\n".
    std::string whole = formatHeader(desktopHeader()) + "clock 5\nframe 17\nmove 3 4\n";
    // Only whole lines count: "move 3" would be refused, "frame 1" would
    // read as another reading.
    EXPECT_EQ((std::vector<std::string>{"clock 5\n", "frame 17\n"}),
              recordsOf(whole.substr(0, whole.size() - 3)));
    EXPECT_EQ((std::vector<std::string>{"clock 5\n"}),
              recordsOf(whole.substr(0, whole.find("frame 17") + 7)));
    // A header with no records is a valid, empty recording and is not refused.
    EXPECT_EQ(std::vector<std::string>{}, recordsOf(formatHeader(desktopHeader())));
}

TEST(Recording, TextsFromOutsideAreRefusedInOneLine)
{
    // A well-formed desktop header, to which the record cases append lines. page is a valid first
    // line from the page platform.
    const std::string header = formatHeader(desktopHeader());
    const std::string page = "stampedo-recording format=1 platform=page version=1.0 seed=1 "
                             "timing=standard music=on size=800x600\n";
    const struct {
        const char* what;
        std::string text;
        const char* refusal;
    } cases[] = {
        {"empty", "", "not a recording of this game's"},
        {"a picture", std::string("\x89PNG\r\n\x1a\n", 8), "not a recording of this game's"},
        {"settings", "music = on\ntiming = relaxed\n", "not a recording of this game's"},
        {"another format", "stampedo-recording format=2 whatever\n",
         "a recording in format 2; this game plays format 1"},
        {"a format that is no number", "stampedo-recording format=two\n",
         "not a recording of this game's"},
        {"no format", "stampedo-recording\n", "not a recording of this game's"},
        {"cut in the first line", "stampedo-recording format=1 platform=desk",
         "cut short in its first line"},
        {"a page's", page + "clock 0\n",
         "recorded in the browser: it plays back in the browser's page"},
        {"another platform",
         "stampedo-recording format=1 platform=amiga version=1.0 seed=1 timing=standard "
         "music=on size=800x600\n",
         "recorded on \"amiga\", neither desktop nor page"},
        {"a field missing",
         "stampedo-recording format=1 platform=desktop version=1.0 seed=1 timing=standard "
         "size=800x600\n",
         "the first line has 7 words, not 8"},
        {"fields swapped",
         "stampedo-recording format=1 platform=desktop version=1.0 timing=standard seed=1 "
         "music=on size=800x600\n",
         "the first line has no seed where it should"},
        {"seed too big",
         "stampedo-recording format=1 platform=desktop version=1.0 seed=4294967296 "
         "timing=standard music=on size=800x600\n",
         "the seed is 0 to 4294967295, not \"4294967296\""},
        {"seed negative",
         "stampedo-recording format=1 platform=desktop version=1.0 seed=-1 timing=standard "
         "music=on size=800x600\n",
         "the seed is 0 to 4294967295, not \"-1\""},
        {"unknown timing",
         "stampedo-recording format=1 platform=desktop version=1.0 seed=1 timing=lazy "
         "music=on size=800x600\n",
         "the timing is one of standard, relaxed, gentle, unhurried, not \"lazy\""},
        {"music",
         "stampedo-recording format=1 platform=desktop version=1.0 seed=1 "
         "timing=standard music=loud size=800x600\n",
         "music is on or off, not \"loud\""},
        {"no size",
         "stampedo-recording format=1 platform=desktop version=1.0 seed=1 "
         "timing=standard music=on size=0x600\n",
         "the size is WIDTHxHEIGHT, each 1 to 16384, not \"0x600\""},
        {"no version",
         "stampedo-recording format=1 platform=desktop version= seed=1 "
         "timing=standard music=on size=800x600\n",
         "the first line names no version"},
        {"pointer off any screen", header + "clock 0\nmove 40000 3\n",
         "line 3: \"40000\" is not -32768 to 32767"},
        {"no such button", header + "press -1 0 0\n", "line 2: \"-1\" is not 0 to 254"},
        {"no such key", header + "key 256\n", "line 2: \"256\" is not 0 to 255"},
        {"a reading past 32 bits", header + "frame 2147483648\n",
         "line 2: \"2147483648\" is not -2147483648 to 2147483647"},
        {"a view of no size", header + "size 0 5\n", "line 2: \"0\" is not 1 to 16384"},
        {"a number with a plus", header + "frame +5\n",
         "line 2: \"+5\" is not -2147483648 to 2147483647"},
        {"a number too long", header + "frame 000000000001\n",
         "line 2: \"000000000001\" is not -2147483648 to 2147483647"},
        {"too many numbers", header + "frame 1 2\n", "line 2: \"frame\" takes 1 numbers"},
        {"too few numbers", header + "press 0 1\n", "line 2: \"press\" takes 3 numbers"},
        {"two spaces", header + "move 1  2\n", "line 2: \"move\" takes 2 numbers"},
        {"a Windows line", header + "frame 1\r\n",
         "line 2: \"1?\" is not -2147483648 to 2147483647"},
        {"an empty line", header + "clock 1\n\nframe 2\n", "line 3: no record is called \"\""},
        {"game state", header + "bull 12 30\n", "line 2: no record is called \"bull\""},
    };
    // Each refusal must match exactly; the case's what labels any failure.
    for (const auto& c : cases) {
        EXPECT_EQ(c.refusal, checkRecording(c.text, desktopPlatform).refusal) << c.what;
    }
    // Only the platform the check is given decides these two: the desktop header is refused by the
    // page, and the page recording passes there.
    EXPECT_EQ("recorded by the desktop game: it plays back there",
              checkRecording(header, pagePlatform).refusal);
    EXPECT_EQ("", checkRecording(page + "clock 0\n", pagePlatform).refusal);
}

TEST(Recording, ALargerTextThanTheCapIsRefusedUnread)
{
    std::string text = formatHeader(desktopHeader());
    // The text is padded to one byte past the cap. The refusal names the size, not the 'x' bytes
    // that no record could parse.
    text.resize(recordingSizeCap + 1, 'x');
    EXPECT_EQ("larger than 64 MiB", checkRecording(text, desktopPlatform).refusal);
}
