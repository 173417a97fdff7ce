// The game's command line: its own "--" options are taken out and checked
// against the table; freeglut's single-dash options reach GLUT unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace {
struct Parsed {
    CommandLine line;
    std::vector<std::string> left;  // what GLUT would see after argv[0]
};

// Builds a real argv, with the program name in front and a trailing null, and runs the parser over
// it. Whatever stays in argv from index 1 on is what GLUT would get.
Parsed parse(std::vector<std::string> words)
{
    words.insert(words.begin(), "stampedo");
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    int argc = static_cast<int>(words.size());
    Parsed parsed;
    parsed.line = parseCommandLine(argc, argv.data());
    for (int i = 1; i < argc; ++i) {
        parsed.left.push_back(argv[i]);
    }
    // argv[argc] must still be the null terminator after parsing.
    EXPECT_EQ(argv[argc], nullptr);
    return parsed;
}
}

TEST(Options, GameOptionsAreTakenOutAndXOptionsPassThrough)
{
    // Game options may sit between X options, and "-display :3" keeps its value beside it.
    Parsed parsed = parse({"-display", ":3", "--version", "-geometry", "+0+0"});
    EXPECT_EQ(parsed.line.error, "");
    EXPECT_TRUE(parsed.line.has("version"));
    EXPECT_FALSE(parsed.line.has("help"));
    EXPECT_EQ(parsed.left, (std::vector<std::string>{"-display", ":3", "-geometry", "+0+0"}));
}

TEST(Options, ShortHelpIsLongHelp)
{
    EXPECT_TRUE(parse({"-h"}).line.has("help"));
    EXPECT_TRUE(parse({"--help"}).line.has("help"));
}

TEST(Options, AfterDoubleDashEverythingGoesToGlut)
{
    // A lone "--" is itself removed, and everything after it reaches GLUT even when it looks like
    // a game option.
    Parsed parsed = parse({"--", "--help", "-h"});
    EXPECT_EQ(parsed.line.error, "");
    EXPECT_FALSE(parsed.line.has("help"));
    EXPECT_EQ(parsed.left, (std::vector<std::string>{"--help", "-h"}));
}

TEST(Options, MistakesAreReported)
{
    // An error names the option as typed, without its "=value" part; a bare "--" with nothing
    // after it is no error.
    const struct {
        std::vector<std::string> words;
        const char* error;
    } cases[] = {
        {{"--fulscreen"}, "unknown option --fulscreen"},
        {{"-display", ":0", "--nope=1"}, "unknown option --nope"},
        {{"--version=2"}, "--version takes no value"},
        {{"-sync", "--timing"}, "--timing needs a value (NAME)"},
        {{"--"}, ""},
    };
    for (const auto& c : cases) {
        Parsed parsed = parse(c.words);
        EXPECT_EQ(parsed.line.error, c.error) << c.words.front();
    }
}

TEST(Options, AnEchoedWordIsEscapedAndCutShort)
{
    // A 100 KiB option is reported by its start only, cut to under 100 bytes.
    std::string huge = "--" + std::string(100 * 1024, 'x');
    std::string error = parse({huge}).line.error;
    EXPECT_EQ(0u, error.find("unknown option --xxxx")) << error;
    EXPECT_LT(error.size(), 100u);
    // Control bytes are shown as \xHH in upper-case hex, so an echoed word cannot move the
    // terminal's cursor or change its colours.
    EXPECT_EQ("unknown option --red\\x1B[31m\\x0D", parse({"--red\x1b[31m\r"}).line.error);
    EXPECT_EQ("\"gentle\"", echoedValue("gentle"));
    // The zero byte needs the explicit length to get into the string, and it is escaped like any
    // other control byte.
    EXPECT_EQ("\"\\x00\\x07\"", echoedValue(std::string("\0\a", 2)));
    EXPECT_LT(echoedValue(std::string(100 * 1024, 'y')).size(), 100u);
}

TEST(Options, AUsageErrorIsOneLineAndAHint)
{
    EXPECT_EQ("stampedo: unknown option --frobnicate\nTry 'stampedo --help'.\n",
              usageError(parse({"--frobnicate"}).line.error));
}

TEST(Options, TimingTakesAName)
{
    // The separate-word form and the '=' form are both accepted, and the GLUT option -sync is left
    // in place either way.
    for (std::vector<std::string> words :
         {std::vector<std::string>{"--timing", "gentle", "-sync"}, {"-sync", "--timing=gentle"}}) {
        Parsed parsed = parse(words);
        EXPECT_EQ(parsed.line.error, "");
        EXPECT_EQ(parsed.line.value("timing"), "gentle");
        EXPECT_EQ(parsed.left, std::vector<std::string>{"-sync"});
    }
}

TEST(Options, UsageListsEveryOption)
{
    std::string usage = usageText();
    // gameOptions ends with an entry whose name is null.
    for (const GameOption* option = gameOptions; option->name; ++option) {
        EXPECT_NE(usage.find(std::string("--") + option->name), std::string::npos) << option->name;
    }
    EXPECT_NE(usage.find("-display"), std::string::npos);
}
