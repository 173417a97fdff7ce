// The settings kept in a real file under a temporary XDG_CONFIG_HOME: a
// change rewrites only its own line, so the player's lines and another
// game's change stay (two real processes); a file the game cannot use is
// kept aside before it is replaced; every message is one printable line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "SavedHome.h"
#include "app/Settings.h"
#include "play/TimingSetting.h"

namespace {
using Names = std::vector<std::string>;

// The comment line put at the top of a settings file that is created new.
const std::string header =
    "# Stampedo's settings: music = on or off; timing = standard, relaxed, gentle, unhurried\n";

bool oneCleanLine(const std::string& told)
{
    // Exactly one newline, and it is last; an empty text fails on the count before back() is read.
    // No C0 control byte or DEL may come before it, while bytes of 0x80 and above pass.
    return std::count(told.begin(), told.end(), '\n') == 1 && told.back() == '\n'
           && std::none_of(told.begin(), told.end() - 1, [](char c) {
                  return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
              });
}

TEST(SettingRewrite, OnlyTheLineOfTheKeyChanges)
{
    const struct {
        const char* name;
        std::string before;
        const char* key;
        const char* value;
        std::string after;
    } cases[] = {
        {"a new file", "", "music", "off", header + "music = off\n"},
        {"the player's note and a key of another version",
         "# a note\nvolume = 11\n\nmusic = on\ntiming = gentle\n", "music", "off",
         "# a note\nvolume = 11\n\nmusic = off\ntiming = gentle\n"},
        {"a key not there yet is added at the end", "# mine\nmusic = off\n", "timing", "relaxed",
         "# mine\nmusic = off\ntiming = relaxed\n"},
        {"after a last line with no end", "music = off", "timing", "gentle",
         "music = off\ntiming = gentle\n"},
        {"the last of two lines is the one that counts",
         "timing = gentle\n# then\ntiming = relaxed\nmusic = on\n", "timing", "unhurried",
         "timing = gentle\n# then\ntiming = unhurried\nmusic = on\n"},
        {"spaces and a bad value", "  music\t=  loud \nx\n", "music", "on", "music = on\nx\n"},
        {"a commented-out line is not the key", "# music = on\n", "music", "off",
         "# music = on\nmusic = off\n"},
        {"CRLF line ends kept, and used for an added line", "# mine\r\nmusic = on\r\n", "music",
         "off", "# mine\r\nmusic = off\r\n"},
        {"CRLF for an added line", "# mine\r\n", "timing", "gentle",
         "# mine\r\ntiming = gentle\r\n"},
        {"a byte-order mark stays in front", "\xEF\xBB\xBFmusic = on\n", "music", "off",
         "\xEF\xBB\xBFmusic = off\n"},
    };
    // Each rewrite must also parse back with the key set to the new value. This also covers the
    // case where an earlier line sets the same key, since the last line wins.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string after = rewriteSetting(c.before, c.key, c.value);
        EXPECT_EQ(c.after, after);
        Settings read;
        parseSettings(after, read);
        EXPECT_EQ(c.value, settingValue(read, c.key));
    }
}

class SettingsFile : public SavedHome {
protected:
    // The home starts empty, so the settings folder is made first.
    void storeOld(const std::string& text)
    {
        ASSERT_EQ(0, system(("mkdir -p '" + settingsFolder + "'").c_str()));
        writeFile(settingsFile, text);
    }

    // Starts over with a new empty home and fresh environment variables, for the next case of a
    // loop within one test.
    void again()
    {
        TearDown();
        SetUp();
    }
};

TEST_F(SettingsFile, TheLinesAPlayerWroteStay)
{
    const std::string mine = "# my settings\n\nvolume = 11\nmusic = on\n";
    storeOld(mine);
    Settings settings;
    // stderr is captured across the load and both saves, to show that the unknown key "volume" is
    // reported only once.
    testing::internal::CaptureStderr();
    settings.load();
    settings.music = false;
    settings.save("music");
    settings.timing = findTiming("gentle");
    settings.save("timing");
    std::string told = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(oneCleanLine(told)) << "the unknown key, once: " << told;
    EXPECT_EQ("# my settings\n\nvolume = 11\nmusic = off\ntiming = gentle\n",
              readFile(settingsFile));
    // After two saves, only the file and its lock remain in the folder, so the saves leave no
    // temporary file behind.
    EXPECT_EQ((Names{"settings", "settings.lock"}), listing(settingsFolder));
}

TEST_F(SettingsFile, TwoGamesAtOnceKeepEachOthersChange)
{
    storeOld("music = on\ntiming = standard\n");
    // Both started before either changes anything.
    auto game = [](const char* key) {
        // Each process loads, says "loaded", waits for the test's word, then changes and saves one
        // setting.
        return [key](Process& self) {
            Settings settings;
            settings.load();
            self.say("loaded");
            self.hear();
            // Each changes only its own setting, as M or T does.
            if (std::string(key) == "music") {
                settings.music = false;
            } else {
                settings.timing = findTiming("relaxed");
            }
            settings.save(key);
            self.say("saved");
        };
    };
    Process a(game("music"));
    Process b(game("timing"));
    // Both have loaded before either saves. So b's save must keep the music = off that a saved
    // after b loaded.
    ASSERT_EQ("loaded", a.next());
    ASSERT_EQ("loaded", b.next());
    a.tell("M");
    EXPECT_EQ("saved", a.next());
    b.tell("T");
    EXPECT_EQ("saved", b.next());
    EXPECT_EQ(0, a.wait());
    EXPECT_EQ(0, b.wait());
    EXPECT_EQ("", a.errors() + b.errors());
    EXPECT_EQ("music = off\ntiming = relaxed\n", readFile(settingsFile));
}

TEST_F(SettingsFile, AFileTheGameCannotUseIsKeptAsideBeforeItIsReplaced)
{
    const std::string binary = "music = off\n\x1b[2J\r\x00\x01timing = gentle\n";
    const struct {
        const char* name;
        int (*make)(const std::string& path);
        const char* told;
    } unusable[] = {
        {"not text",
         [](const std::string& path) {
             // Built with an explicit length of 30 so that the embedded NUL stays in the text.
             writeFile(path, std::string("music = off\n\x1b[2J\rvol\0ume = 1\n", 30));
             return 0;
         },
         "not text"},
        {"over the size cap",
         [](const std::string& path) {
             // The 65 KiB comment line takes the file past the size cap.
             writeFile(path, "music = off\n" + std::string(65 * 1024, '#') + "\n");
             return 0;
         },
         "too big"},
        {"a link to a file that never ends",
         [](const std::string& path) { return symlink("/proc/self/pagemap", path.c_str()); },
         "too big"},
        {"a folder", [](const std::string& path) { return mkdir(path.c_str(), 0700); },
         "not a regular file"},
        {"a named pipe", [](const std::string& path) { return mkfifo(path.c_str(), 0600); },
         "not a regular file"},
    };
    for (const auto& u : unusable) {
        SCOPED_TRACE(u.name);
        // Every case starts from a new home, so the .corrupt file left by the last case cannot
        // affect this one.
        again();
        ASSERT_EQ(0, system(("mkdir -p '" + settingsFolder + "'").c_str()));
        ASSERT_EQ(0, u.make(settingsFile));
        struct stat before;
        // The inode is recorded so the check below can tell that .corrupt is this same file
        // renamed, not a copy.
        ASSERT_EQ(0, lstat(settingsFile.c_str(), &before));
        // Its own process, which a read that never ends cannot hang.
        Process game([](Process&) {
            Settings settings;
            settings.load();
            EXPECT_TRUE(settings.music) << "the defaults";
            settings.timing = findTiming("relaxed");
            settings.save("timing");
        });
        // Status 0 means the child's expectations held, including that the defaults were loaded.
        EXPECT_EQ(0, game.wait());
        std::string told = game.errors();
        EXPECT_TRUE(oneCleanLine(told)) << told;
        EXPECT_NE(std::string::npos, told.find(u.told)) << told;
        // The new file holds the header and only the saved key; nothing from the unusable file is
        // carried over.
        EXPECT_EQ(header + "timing = relaxed\n", readFile(settingsFile));
        struct stat kept;
        ASSERT_EQ(0, lstat((settingsFile + ".corrupt").c_str(), &kept));
        EXPECT_EQ(before.st_ino, kept.st_ino) << "the very file, moved aside";
    }
}

TEST_F(SettingsFile, MessagesEchoNoControlBytesAndNoLongValues)
{
    const struct {
        const char* name;
        std::string text;
        const char* shown;
    } cases[] = {
        {"a key that is not UTF-8", "\xFF\xFE = 1\n", "\"\\xFF\\xFE\""},
        {"a long value", "timing = " + std::string(10000, 'x') + "\n", "xxx...\""},
        {"a binary file", std::string("vol\x1b[2J\0ume = 1\r\n", 17), "not text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        again();
        storeOld(c.text);
        Settings settings;
        testing::internal::CaptureStderr();
        settings.load();
        std::string told = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(oneCleanLine(told)) << told;
        // The message must stay under 300 bytes, so the 10000-character value must appear cut
        // short, ending in "xxx...".
        EXPECT_LT(told.size(), 300u) << told;
        EXPECT_NE(std::string::npos, told.find(c.shown)) << told;
    }
}

TEST_F(SettingsFile, WithNoHomeTheLineNamesTheVariables)
{
    unsetenv("XDG_CONFIG_HOME");
    // getenv may return null, so an unset HOME is saved as "".
    std::string savedHome = getenv("HOME") ? getenv("HOME") : "";
    unsetenv("HOME");
    Settings settings;
    testing::internal::CaptureStderr();
    settings.load();
    settings.music = false;
    settings.save("music");
    std::string told = testing::internal::GetCapturedStderr();
    // HOME is restored before the checks, for the tests that run after this one in the same
    // process.
    setenv("HOME", savedHome.c_str(), 1);
    EXPECT_TRUE(oneCleanLine(told)) << told;
    EXPECT_NE(std::string::npos, told.find("XDG_CONFIG_HOME nor HOME")) << told;
    EXPECT_EQ(std::string::npos, told.find(" : ")) << told;
}
}
