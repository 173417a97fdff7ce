// Printing with a probe font whose lists report themselves: each list passes
// its character code through GL feedback, marks the pen with a point and moves
// the pen 10 units, so a print shows which lists ran and where, in window
// coordinates (which the pixel projection makes equal to eye coordinates).
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TextTestSupport.h"
#include "support/GlWindow.h"
#include "text/GlyphFont.h"
#include "text/TextPrinter.h"

namespace {

const float probeAdvance = 10.0f;
const float fontHeight = 72.0f;
const float lineSpacing = fontHeight * 1.5873016f;
// The caller's placement, as the level banner does it: translate, then a
// quarter size flattened in z.
const float originX = 100.0f;
const float originY = 500.0f;
// The z scale of 0 flattens everything the lists draw onto z = 0.
const float scale = 0.25f;

// One list that ran: its code from the pass-through token, and the pen in window coordinates from
// the point that followed; x and y stay NaN if no point followed.
struct Glyph {
    int code;
    float x;
    float y;
};

class PrintText : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        openGameWindow();
        // 256 lists: those after the font's 128 stand for other pictures that
        // happen to follow it, which text must never run.
        probeBase = glGenLists(256);
        for (int code = 0; code < 256; ++code) {
            glNewList(probeBase + code, GL_COMPILE);
            {
                // The pass-through comes before the point in the feedback buffer, which is how
                // record pairs each point with the code of the list that drew it.
                glPassThrough(static_cast<GLfloat>(code));
                glBegin(GL_POINTS);
                {
                    glVertex2f(0, 0);
                }
                glEnd();
                // This translate is left on the modelview on purpose, so the next list's point
                // lands one advance further along.
                glTranslatef(probeAdvance, 0, 0);
            }
            glEndList();
        }
    }

    void SetUp() override
    {
        // The font instance is shared by every test, so each SetUp writes the probe list base and
        // the height again before anything prints.
        GlyphFont& font = GlyphFont::instance();
        font.listBase = probeBase;
        font.height = fontHeight;
        usePixelProjection();
        glTranslatef(originX, originY, 0);
        glScalef(scale, scale, 0);
    }

    // The glyph lists that ran while draw ran, with their pen positions.
    static std::vector<Glyph> record(const std::function<void()>& draw)
    {
        // GL_3D feedback spends 2 floats on a pass-through and 4 on a point (token, x, y, z), so
        // the 255-character test needs 1530 of these.
        std::vector<GLfloat> buffer(200000);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        draw();
        // glRenderMode returns a negative count when the buffer overflowed, otherwise the number
        // of values written.
        GLint used = glRenderMode(GL_RENDER);
        EXPECT_GE(used, 0) << "feedback buffer overflowed";
        std::vector<Glyph> glyphs;
        for (GLint i = 0; i < used;) {
            GLenum token = static_cast<GLenum>(buffer[i]);
            if (token == GL_PASS_THROUGH_TOKEN) {
                glyphs.push_back({static_cast<int>(buffer[i + 1]), NAN, NAN});
                i += 2;
            } else if (token == GL_POINT_TOKEN) {
                EXPECT_FALSE(glyphs.empty());
                if (!glyphs.empty()) {
                    glyphs.back().x = buffer[i + 1];
                    glyphs.back().y = buffer[i + 2];
                }
                i += 4;
            } else {
                // The probe lists draw only points, so any other token means something besides a
                // probe list drew, and the walk stops since the token's length is unknown.
                ADD_FAILURE() << "unexpected feedback token " << token;
                break;
            }
        }
        return glyphs;
    }

    // Expected glyph: code at column column of line line.
    static Glyph at(char code, int line, int column)
    {
        // Casting through unsigned char keeps bytes above 127 positive, like the list codes;
        // columns are scaled by the quarter size, lines are not, e.g. at('B', 1, 0) is (100, about
        // 385.71).
        return {static_cast<unsigned char>(code), originX + column * probeAdvance * scale,
                originY - line * lineSpacing};
    }

    static void expectGlyphs(const std::vector<Glyph>& actual, const std::vector<Glyph>& expected)
    {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i) {
            EXPECT_EQ(actual[i].code, expected[i].code) << "glyph " << i;
            EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3) << "glyph " << i;
            EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3) << "glyph " << i;
        }
    }

    static GLuint probeBase;
};

GLuint PrintText::probeBase = 0;

struct PrintCase {
    const char* name;
    std::function<void()> print;
    std::vector<Glyph> expected;
};

TEST_F(PrintText, LinesAndCharactersLandAtTheirPens)
{
    const GlyphFont& font = GlyphFont::instance();
    const char* noFormat = nullptr;
    // A doubled percent prints one %, and "%s" with "%d" prints %d literally, so the format is
    // expanded exactly once; carriage return and tab run their lists and take a column each.
    const PrintCase cases[] = {
        {"null format", [&] { printText(font, noFormat); }, {}},
        {"level 3",
         [&] { printText(font, "level %i", 3); },
         {at('l', 0, 0), at('e', 0, 1), at('v', 0, 2), at('e', 0, 3), at('l', 0, 4), at(' ', 0, 5),
          at('3', 0, 6)}},
        {"second line one spacing lower in eye units",
         [&] { printText(font, "A\nB"); },
         {at('A', 0, 0), at('B', 1, 0)}},
        {"trailing newline", [&] { printText(font, "A\n"); }, {at('A', 0, 0)}},
        {"two leading newlines", [&] { printText(font, "\n\nC"); }, {at('C', 2, 0)}},
        {"empty line between", [&] { printText(font, "A\n\nB"); }, {at('A', 0, 0), at('B', 2, 0)}},
        {"doubled percent", [&] { printText(font, "%%"); }, {at('%', 0, 0)}},
        {"formatted once only",
         [&] { printText(font, "%s", "%d"); },
         {at('%', 0, 0), at('d', 0, 1)}},
        {"carriage return and tab stay in the line",
         [&] { printText(font, "a\rb\tc"); },
         {at('a', 0, 0), at('\r', 0, 1), at('b', 0, 2), at('\t', 0, 3), at('c', 0, 4)}},
        {"bytes without glyphs",
         [&] {
             // The literal is split so the hex escapes do not swallow A and B; bytes 0x80 and
             // above are skipped without taking a column, so B lands in column 1 and lists 128 to
             // 255 never run.
             printText(font, "\x80"
                             "A\xff"
                             "B\xc3\xa9");
         },
         {at('A', 0, 0), at('B', 0, 1)}},
    };
    for (const PrintCase& c : cases) {
        SCOPED_TRACE(c.name);
        // In feedback mode nothing is drawn into the window, so cases do not disturb each other's
        // output.
        expectGlyphs(record(c.print), c.expected);
    }
}

TEST_F(PrintText, LongTextsAreCutAt255Characters)
{
    const GlyphFont& font = GlyphFont::instance();
    std::string xs(300, 'x');
    std::string twoLines = std::string(200, 'a') + "\n" + std::string(100, 'b');
    std::string longArgument(1000, 'y');

    // A 300-character format is cut to 255 characters, the last one in column 254.
    std::vector<Glyph> fromFormat = record([&] { printText(font, xs.c_str()); });
    ASSERT_EQ(fromFormat.size(), 255u);
    EXPECT_EQ(fromFormat.back().code, 'x');
    EXPECT_NEAR(fromFormat.back().x, at('x', 0, 254).x, 1e-3);

    std::vector<Glyph> fromArgument =
        record([&] { printText(font, "<%s>", longArgument.c_str()); });
    ASSERT_EQ(fromArgument.size(), 255u);
    EXPECT_EQ(fromArgument.front().code, '<');
    EXPECT_EQ(fromArgument.back().code, 'y');

    // 200 a's, the newline, and 54 of the b's fill the 255 characters.
    std::vector<Glyph> cutInLine = record([&] { printText(font, "%s", twoLines.c_str()); });
    ASSERT_EQ(cutInLine.size(), 254u);
    EXPECT_EQ(cutInLine[199].code, 'a');
    EXPECT_EQ(cutInLine[200].code, 'b');
    EXPECT_NEAR(cutInLine.back().x, at('b', 1, 53).x, 1e-3);
    EXPECT_NEAR(cutInLine.back().y, at('b', 1, 53).y, 1e-3);
}

TEST_F(PrintText, CallersStateComesBackExceptTheBlendFunction)
{
    const GLfloat colour[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    glColor4fv(colour);
    glListBase(7);
    glEnable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // Every state is set away from what printText itself uses, so a change that is not undone
    // shows up below.
    glBlendFunc(GL_ONE, GL_ZERO);
    GLfloat modelview[16];
    GLfloat projection[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    GLint modelviewDepth = 0;
    GLint attribDepth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelviewDepth);
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &attribDepth);
    // Leaving the projection selected checks that printText places glyphs with the modelview and
    // hands the matrix mode back unchanged.
    glMatrixMode(GL_PROJECTION);

    std::vector<Glyph> glyphs = record([] { printText(GlyphFont::instance(), "AB\nC"); });

    // Placed by the modelview although the projection was selected.
    expectGlyphs(glyphs, {at('A', 0, 0), at('B', 0, 1), at('C', 1, 0)});
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_PROJECTION);
    glMatrixMode(GL_MODELVIEW);
    GLfloat after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(after[i], modelview[i]) << "modelview element " << i;
    }
    glGetFloatv(GL_PROJECTION_MATRIX, after);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(after[i], projection[i]) << "projection element " << i;
    }
    GLfloat colourAfter[4];
    glGetFloatv(GL_CURRENT_COLOR, colourAfter);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(colourAfter[i], colour[i]);
    }
    GLint listBase = 0;
    glGetIntegerv(GL_LIST_BASE, &listBase);
    EXPECT_EQ(listBase, 7);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint source = 0;
    GLint destination = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    // The blend function comes back as source alpha and one minus source alpha whatever the caller
    // had set: the one state printText leaves changed.
    EXPECT_EQ(source, GL_SRC_ALPHA);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, modelviewDepth);
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, attribDepth);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Lighting and the depth test are switched off again because the window's context is shared by
    // later tests.
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
}

}
