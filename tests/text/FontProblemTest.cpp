// The font's failure line as a player reads it: the file tried, as a full
// path, where its links lead, and the package to install again; on real
// files and links in a temporary folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <string>

#include "text/FontProblem.h"

namespace {
// Any cause will do; every expected line ends with it unchanged.
const std::string cause = "FT_New_Face failed";

// Each test gets its own mkdtemp folder holding fonts/ and system/face.otf. Tests may chdir into
// it, so TearDown returns to the saved folder before removing it.
class FontProblem : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp rewrites the six X's in place, so the pattern must be a writable array.
        char pattern[] = "/tmp/stampedo-font-problem-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        ASSERT_EQ(mkdir((folder + "/fonts").c_str(), 0700), 0);
        ASSERT_EQ(mkdir((folder + "/system").c_str(), 0700), 0);
        // Only the file's existence matters here: the links in the cases end at it.
        std::ofstream(folder + "/system/face.otf") << "not really a font";
        char previous[PATH_MAX];
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        before = previous;
    }

    void TearDown() override
    {
        ASSERT_EQ(chdir(before.c_str()), 0);
        // One shell call removes the files and links the test made; the quotes keep the path as
        // one argument.
        std::string remove = "rm -rf '" + folder + "'";
        ASSERT_EQ(system(remove.c_str()), 0);
    }

    // The target is stored as given, so a relative target resolves from the folder the link sits
    // in, not from the working folder.
    void link(const std::string& target, const std::string& name)
    {
        ASSERT_EQ(symlink(target.c_str(), (folder + "/" + name).c_str()), 0);
    }

    std::string folder;
    std::string before;
};

TEST_F(FontProblem, NamesTheFileTriedAndWhereItsLinksLead)
{
    struct Case {
        const char* what;
        std::string link;  // fonts/handwriting.ttf is made a link to this, unless empty
        std::string says;  // what follows the font's full path
    };
    const std::string face = folder + "/system/face.otf";
    const Case cases[] = {
        {"no file", "", " (no such file)"},
        {"a link by full path", face, " (a link to " + face + ")"},
        {"a relative link", "../system/face.otf", " (a link to " + face + ")"},
        {"a link to a link", "../system/link.otf", " (a link to " + face + ")"},
        {"a link to nothing", "/nonexistent/fonts/face.otf",
         " (a link to /nonexistent/fonts/face.otf, which is missing)"},
        {"a loop", "handwriting.ttf", " (a link in a loop of links)"},
    };
    // Gives "a link to a link" its second hop: system/link.otf leads to face.otf.
    link("face.otf", "system/link.otf");
    ASSERT_EQ(chdir(folder.c_str()), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the previous case's link. Before the first case there is none, and the failed
        // unlink is ignored.
        unlink("fonts/handwriting.ttf");
        if (!c.link.empty()) {
            link(c.link, "fonts/handwriting.ttf");
        }
        // Given as "./fonts/…" relative to the working folder, the path must come back as a full
        // path under folder, with the "./" gone.
        EXPECT_EQ(fontProblem("./fonts/handwriting.ttf", cause, ""),
                  "the font " + folder + "/fonts/handwriting.ttf" + c.says
                      + " cannot be used: " + cause);
    }
}

TEST_F(FontProblem, AFileOfItsOwnIsNamedAlone)
{
    std::ofstream(folder + "/fonts/handwriting.ttf") << "cut short";
    // The "fonts/../fonts" detour is collapsed in the message.
    EXPECT_EQ(fontProblem((folder + "/fonts/../fonts/handwriting.ttf").c_str(), cause, ""),
              "the font " + folder + "/fonts/handwriting.ttf cannot be used: " + cause);
}

TEST_F(FontProblem, TheSystemsPackageIsNamedToInstallAgain)
{
    link("/nonexistent/face.otf", "fonts/handwriting.ttf");
    ASSERT_EQ(chdir(folder.c_str()), 0);
    EXPECT_EQ(fontProblem("./fonts/handwriting.ttf", cause, "fonts-bwht"),
              "the font " + folder
                  + "/fonts/handwriting.ttf (a link to /nonexistent/face.otf, which is missing) "
                    "cannot be used: "
                  + cause
                  + "; it comes with the package fonts-bwht: sudo apt install --reinstall "
                    "fonts-bwht (without sudo: su -c 'apt install --reinstall fonts-bwht')");
}

// Started from a folder that has since been deleted: no full path to give.
TEST_F(FontProblem, AWorkingFolderThatHasGoneLeavesThePathAsGiven)
{
    // The process is left standing in a folder that no longer exists, so no full path can be built
    // from the working folder.
    std::string gone = folder + "/gone";
    ASSERT_EQ(mkdir(gone.c_str(), 0700), 0);
    ASSERT_EQ(chdir(gone.c_str()), 0);
    ASSERT_EQ(rmdir(gone.c_str()), 0);
    // All that is left of the given path is the dropped "./".
    EXPECT_EQ(fontProblem("./fonts/handwriting.ttf", cause, ""),
              "the font fonts/handwriting.ttf (no such file) cannot be used: " + cause);
}
}
