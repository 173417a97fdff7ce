// The settings text: what each line sets, what is ignored and said once, and
// the text the game writes back.
#include <gtest/gtest.h>

#include <string>

#include "app/Settings.h"
#include "play/TimingSetting.h"

namespace {
struct SettingsCase {
    const char* name;
    const char* text;
    bool music;
    const char* timing;
    // Only the start of the complaint is compared, so the rest of the message may say more.
    const char* complaint;  // the start of the one line told; "" for none
};

const SettingsCase cases[] = {
    {"empty", "", true, "standard", ""},
    {"both set", "music = off\ntiming = gentle\n", false, "gentle", ""},
    {"spaces, tabs, CRLF and comments", "# mine\n\n  music\t=  on \r\ntiming=unhurried", true,
     "unhurried", ""},
    {"unknown key, the rest still read", "volume = 11\nmusic = off\n", false, "standard",
     "line 1: unknown setting \"volume\""},
    {"bad music value", "music = loud\ntiming = relaxed\n", true, "relaxed",
     "line 1: music is on or off"},
    {"bad timing name", "music = off\ntiming = Gentle\n", false, "standard",
     "line 2: timing is one of standard, relaxed, gentle, unhurried"},
    {"only the first of several problems", "what\nmusic = 1\n", true, "standard",
     "line 1: not \"key = value\""},
    {"a later line wins", "timing = gentle\ntiming = relaxed\n", true, "relaxed", ""},
};

TEST(Settings, LinesAreReadAndBadOnesIgnored)
{
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        Settings read;
        std::string complaint = parseSettings(c.text, read);
        EXPECT_EQ(c.music, read.music);
        EXPECT_STREQ(c.timing, timingSettings[read.timing].name);
        // find returns 0 when the complaint starts with the expected text. Since "" is found at 0
        // in any string, the next check requires a complaint exactly when one is expected.
        EXPECT_EQ(0u, complaint.find(c.complaint)) << complaint;
        EXPECT_EQ(complaint.empty(), std::string(c.complaint).empty()) << complaint;
    }
}

TEST(Settings, WrittenTextReadsBackTheSame)
{
    // Every timing with both music values is written into empty text by two rewrites. Each result
    // must parse with no complaint and read back unchanged.
    for (int timing = 0; timing < timingSettingCount; ++timing) {
        for (bool music : {true, false}) {
            Settings written;
            written.music = music;
            written.timing = timing;
            std::string text = rewriteSetting("", "music", settingValue(written, "music"));
            text = rewriteSetting(text, "timing", settingValue(written, "timing"));
            Settings read;
            EXPECT_EQ("", parseSettings(text, read)) << text;
            EXPECT_EQ(music, read.music);
            EXPECT_EQ(timing, read.timing);
        }
    }
}
}
