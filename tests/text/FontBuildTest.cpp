// Building the glyph font from a real TrueType file in a real GL context: the
// error messages (files that are no font, or a font without ink), all 128
// codes, the letter A drawn as FreeType renders it, and a glyph that FreeType
// cannot render for want of memory.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <GL/gl.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "TextTestSupport.h"
#include "gfx/PowerOfTwo.h"
#include "support/GlWindow.h"
#include "support/Textures.h"
#include "text/GlyphFont.h"
#include "text/TextPrinter.h"

namespace {

const char* const badFontMessage =
    "FT_New_Face failed (there is probably a problem with your font file)";
const unsigned int fontSize = 72;

std::string buildError(const char* path)
{
    try {
        GlyphFont::instance().build(path, fontSize);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "no error";
}

// The same face the font build opens, rendered by FreeType on its own, to
// compare with what the lists draw.
class ReferenceFace {
public:
    ReferenceFace()
    {
        FT_Init_FreeType(&library);
        FT_New_Face(library, testFontPath().c_str(), 0, &face);
        FT_Set_Char_Size(face, fontSize * 64, fontSize * 64, 96, 96);
    }

    ~ReferenceFace()
    {
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }

    FT_GlyphSlot render(unsigned char code)
    {
        FT_Load_Glyph(face, FT_Get_Char_Index(face, code), FT_LOAD_DEFAULT);
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
        return face->glyph;
    }

    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

class FontBuild : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        openGameWindow();
        ASSERT_EQ(buildError(testFontPath().c_str()), "no error");
    }

    void SetUp() override
    {
        usePixelProjection();
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(0, 0, 0, 1);
    }

    // Draws list listBase + code at the pen and checks it against FreeType's
    // own rendering, pixel by pixel, and the pen's move by the advance.
    void expectDrawnLikeFreeType(GLuint listBase, unsigned char code)
    {
        const int penX = 100;
        const int penY = 300;
        ReferenceFace reference;
        FT_GlyphSlot slot = reference.render(code);
        const FT_Bitmap& bitmap = slot->bitmap;
        glTranslatef(penX, penY, 0);
        glCallList(listBase + code);

        float x = 0;
        float y = 0;
        modelviewOrigin(x, y);
        EXPECT_FLOAT_EQ(x, static_cast<float>(penX + (slot->advance.x >> 6)));
        EXPECT_FLOAT_EQ(y, static_cast<float>(penY));

        int left = penX + slot->bitmap_left;
        int top = penY + slot->bitmap_top;
        const int margin = 4;
        PixelBlock block(left - margin, top - static_cast<int>(bitmap.rows) - margin,
                         static_cast<int>(bitmap.width) + 2 * margin,
                         static_cast<int>(bitmap.rows) + 2 * margin);
        int inked = 0;
        for (int py = block.y0; py < block.y0 + block.height; ++py) {
            for (int px = block.x0; px < block.x0 + block.width; ++px) {
                int column = px - left;
                int row = top - 1 - py;
                int coverage = 0;
                if (column >= 0 && row >= 0 && column < static_cast<int>(bitmap.width)
                    && row < static_cast<int>(bitmap.rows)) {
                    coverage = bitmap.buffer[row * bitmap.pitch + column];
                }
                inked += coverage > 128 ? 1 : 0;
                ASSERT_NEAR(block.at(px, py), 255 - coverage, 3) << "pixel " << px << "," << py;
            }
        }
        if (code == 'A') {
            EXPECT_GT(inked, 300) << "the A should be a solid letter at 96 pixels an em";
        }
    }
};

const char* const inklessMessage = "it draws nothing for some of the game's letters";

std::vector<char> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::vector<char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

unsigned long bigEndian32(const std::vector<char>& bytes, size_t at)
{
    unsigned long value = 0;
    for (size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

unsigned int bigEndian16(const std::vector<char>& bytes, size_t at)
{
    return static_cast<unsigned char>(bytes[at]) << 8 | static_cast<unsigned char>(bytes[at + 1]);
}

// Where a table of the font starts and how long it is; false if it has none.
bool findTable(const std::vector<char>& font, const std::string& tag, size_t& offset,
               size_t& length)
{
    for (unsigned int i = 0; i < bigEndian16(font, 4); ++i) {
        size_t record = 12 + 16 * i;
        if (std::string(&font[record], 4) == tag) {
            offset = bigEndian32(font, record + 8);
            length = bigEndian32(font, record + 12);
            return true;
        }
    }
    return false;
}

// The font with every outline in its glyf table zeroed: it still opens and
// every glyph loads, as nothing.
std::vector<char> blankOutlines(std::vector<char> font)
{
    size_t offset = 0;
    size_t length = 0;
    if (findTable(font, "glyf", offset, length)) {
        std::fill(font.begin() + static_cast<long>(offset),
                  font.begin() + static_cast<long>(offset + length), 0);
    }
    return font;
}

// Mappings of files whose path holds part.
int mappingsOf(const std::string& part)
{
    std::ifstream maps("/proc/self/maps");
    int count = 0;
    for (std::string line; std::getline(maps, line);) {
        count += line.find(part) != std::string::npos ? 1 : 0;
    }
    return count;
}

int openDescriptors()
{
    int count = 0;
    if (DIR* folder = opendir("/proc/self/fd")) {
        while (readdir(folder) != nullptr) {
            ++count;
        }
        closedir(folder);
    }
    return count;
}

// Every file that is no usable font fails the build at once (a named pipe
// is not waited on), with the face step's message or, for a font that opens
// but draws nothing, its own; no file is left open either way.
TEST(FontFile, FilesThatAreNoUsableFontFailTheBuildQuickly)
{
    openGameWindow();
    std::string folder = testing::TempDir() + "stampedo-fonts-" + std::to_string(getpid());
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    std::string pipe = folder + "/pipe.ttf";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::string endless = folder + "/zero.ttf";
    ASSERT_EQ(symlink("/dev/zero", endless.c_str()), 0);
    std::string loop = folder + "/loop.ttf";
    ASSERT_EQ(symlink(loop.c_str(), loop.c_str()), 0);
    std::string random = folder + "/random.ttf";
    std::vector<char> noise(40000);
    unsigned int seed = 5;
    for (char& byte : noise) {
        byte = static_cast<char>(rand_r(&seed));
    }
    writeFile(random, noise);
    std::string blank = folder + "/blank.ttf";
    // The game's face keeps its outlines in CFF; a TrueType face's glyf table
    // is simple to blank.
    writeFile(blank, blankOutlines(fileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")));
    std::string notAFont = std::string(STAMPEDO_TEST_DIR) + "/text/FontBuildTest.cpp";

    struct BadFont {
        const char* path;
        const char* message;
    };
    const BadFont cases[] = {
        {"/nonexistent/fonts/handwriting.ttf", badFontMessage},
        {notAFont.c_str(), badFontMessage},
        {"", badFontMessage},
        {nullptr, badFontMessage},
        {folder.c_str(), badFontMessage},
        {pipe.c_str(), badFontMessage},
        {endless.c_str(), badFontMessage},
        {loop.c_str(), badFontMessage},
        {random.c_str(), badFontMessage},
        {blank.c_str(), inklessMessage},
    };
    for (const BadFont& c : cases) {
        SCOPED_TRACE(c.path ? c.path : "null path");
        int before = openDescriptors();
        std::string message = buildError(c.path);
        std::string cause = std::string(" cannot be used: ") + c.message;
        EXPECT_EQ(message.rfind("the font /", 0), 0u) << message;
        EXPECT_EQ(message.size() - std::min(message.size(), cause.size()), message.rfind(cause))
            << message;
        EXPECT_EQ(openDescriptors(), before) << "a file left open";
        EXPECT_EQ(mappingsOf(folder), 0) << "a file left mapped";
    }
    for (const std::string& path : {pipe, endless, loop, random, blank}) {
        unlink(path.c_str());
    }
    rmdir(folder.c_str());
    // The player is told which file to mend.
    EXPECT_EQ(buildError("/nonexistent/fonts/handwriting.ttf"),
              std::string("the font /nonexistent/fonts/handwriting.ttf (no such file) cannot be "
                          "used: ")
                  + badFontMessage);
}

const char* const widthsMessage =
    "it gives some of the game's letters no width, or more than an em";

// The game's font keeps its glyph widths (hmtx) in its last table: a file cut
// short there still opens and draws every letter, with no width to move on.
std::vector<char> cutInWidths(std::vector<char> font)
{
    size_t offset = 0;
    size_t length = 0;
    if (findTable(font, "hmtx", offset, length) && offset + length == font.size()) {
        font.resize(offset + 8);
    } else {
        font.clear();
    }
    return font;
}

// Every glyph as wide as two ems.
std::vector<char> doubleWidths(std::vector<char> font)
{
    size_t head = 0, hhea = 0, hmtx = 0, length = 0;
    if (!findTable(font, "head", head, length) || !findTable(font, "hhea", hhea, length)
        || !findTable(font, "hmtx", hmtx, length)) {
        return std::vector<char>();
    }
    unsigned int wide = 2 * bigEndian16(font, head + 18);  // twice the units per em
    for (unsigned int i = 0; i < bigEndian16(font, hhea + 34); ++i) {
        font[hmtx + 4 * i] = static_cast<char>(wide >> 8);
        font[hmtx + 4 * i + 1] = static_cast<char>(wide & 0xff);
    }
    return font;
}

// Fonts that draw every letter yet would lay out "GAMEOVER" or blobs: the
// game stops at start-up with the font's line instead.
TEST(FontFile, AFontWithoutSoundWidthsFailsTheBuild)
{
    openGameWindow();
    std::string gameFont = std::string(STAMPEDO_DATA_DIR) + "/fonts/handwriting.ttf";
    std::vector<char> font = fileBytes(gameFont);
    ASSERT_FALSE(font.empty()) << gameFont;
    struct Spoilt {
        const char* what;
        std::vector<char> bytes;
    };
    const Spoilt cases[] = {
        {"cut short in its widths", cutInWidths(font)},
        {"every glyph two ems wide", doubleWidths(font)},
    };
    std::string path = testing::TempDir() + "stampedo-widths-" + std::to_string(getpid()) + ".ttf";
    for (const Spoilt& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.bytes.empty()) << "the game's font no longer has the tables to spoil";
        writeFile(path, c.bytes);
        EXPECT_EQ(buildError(path.c_str()),
                  "the font " + path + " cannot be used: " + widthsMessage);
    }
    unlink(path.c_str());
    writeFile(path, font);
    EXPECT_EQ(buildError(path.c_str()), "no error") << "the whole font passes";
    unlink(path.c_str());
}

// An installed game may find its font through a link into the system's
// font folder.
TEST(FontFile, ALinkToAFontBuildsAndReleasesTheFile)
{
    openGameWindow();
    std::string link =
        testing::TempDir() + "stampedo-font-link-" + std::to_string(getpid()) + ".ttf";
    ASSERT_EQ(symlink(testFontPath().c_str(), link.c_str()), 0);
    int before = openDescriptors();
    EXPECT_EQ(buildError(link.c_str()), "no error");
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_EQ(mappingsOf(testFontPath()), 0) << "the font left mapped";
    unlink(link.c_str());
}

TEST_F(FontBuild, EveryCodeGetsAListAndATextureSizedForItsBitmap)
{
    GlyphFont& font = GlyphFont::instance();
    EXPECT_EQ(font.height, 72.0f);
    ReferenceFace reference;
    for (unsigned int code = 0; code < 128; ++code) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(glIsList(font.listBase + code));
        ASSERT_TRUE(glIsTexture(font.textures[code]));
        const FT_Bitmap& bitmap = reference.render(static_cast<unsigned char>(code))->bitmap;
        int texture = static_cast<int>(font.textures[code]);
        LevelSize size = textureLevelSize(texture, 0);
        EXPECT_EQ(size.width, static_cast<int>(nextPowerOfTwo(bitmap.width)));
        EXPECT_EQ(size.height, static_cast<int>(nextPowerOfTwo(bitmap.rows)));
        EXPECT_EQ(textureParameter(texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    }
}

TEST_F(FontBuild, TheListOfADrawsTheLetterAndMovesThePen)
{
    expectDrawnLikeFreeType(GlyphFont::instance().listBase, 'A');
}

TEST_F(FontBuild, CharactersWithDescendersAndEmptyBitmapsKeepTheirPlaces)
{
    for (unsigned char code : {'g', ' ', 'j', '\t'}) {
        SCOPED_TRACE(code);
        SetUp();
        expectDrawnLikeFreeType(GlyphFont::instance().listBase, code);
    }
}

// FreeType's memory, failing on demand: every allocation after the armed
// count fails. It counts live blocks to show that nothing is left behind.
struct FailingMemory {
    FT_MemoryRec_ record{};
    long allowed = -1;  // allocations still allowed; -1 for no limit
    long live = 0;

    static void* allocate(FT_Memory memory, long size)
    {
        FailingMemory* self = static_cast<FailingMemory*>(memory->user);
        if (self->allowed == 0) {
            return nullptr;
        }
        if (self->allowed > 0) {
            --self->allowed;
        }
        ++self->live;
        return malloc(static_cast<size_t>(size));
    }

    static void release(FT_Memory memory, void* block)
    {
        --static_cast<FailingMemory*>(memory->user)->live;
        free(block);
    }

    static void* reallocate(FT_Memory memory, long, long newSize, void* block)
    {
        FailingMemory* self = static_cast<FailingMemory*>(memory->user);
        if (self->allowed == 0) {
            return nullptr;
        }
        return realloc(block, static_cast<size_t>(newSize));
    }

    FailingMemory()
    {
        record.user = this;
        record.alloc = allocate;
        record.free = release;
        record.realloc = reallocate;
    }
};

TEST_F(FontBuild, AGlyphFreeTypeCannotRenderIsEmptyButStillMovesThePen)
{
    FailingMemory memory;
    FT_Library library = nullptr;
    ASSERT_EQ(FT_New_Library(&memory.record, &library), 0);
    FT_Add_Default_Modules(library);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, testFontPath().c_str(), 0, &face), 0);
    FT_Set_Char_Size(face, fontSize * 64, fontSize * 64, 96, 96);
    GLuint listBase = glGenLists(128);
    GLuint textures[128];
    glGenTextures(128, textures);

    int emptyGlyphs = 0;
    bool rendered = false;
    for (long allowed = 0; allowed < 10000 && !rendered; ++allowed) {
        // A first build fills FreeType's caches, so that the armed build
        // makes the same allocations each time and some fail while rendering.
        memory.allowed = -1;
        buildGlyph(face, 'A', listBase, textures);
        memory.allowed = allowed;
        try {
            buildGlyph(face, 'A', listBase, textures);
            memory.allowed = -1;
            if (textureLevelSize(static_cast<int>(textures['A']), 0).width == 1) {
                ++emptyGlyphs;
                SetUp();
                glTranslatef(100, 300, 0);
                glCallList(listBase + 'A');
                float x = 0;
                float y = 0;
                modelviewOrigin(x, y);
                EXPECT_FLOAT_EQ(x, 100.0f + (face->glyph->advance.x >> 6));
                PixelBlock block(90, 280, 120, 120);
                for (unsigned char value : block.rgb) {
                    ASSERT_EQ(value, 255) << "the empty glyph drew something";
                }
            } else {
                rendered = true;
            }
        } catch (const std::runtime_error& error) {
            memory.allowed = -1;
            std::string message = error.what();
            EXPECT_TRUE(message == "FT_Load_Glyph failed" || message == "FT_Get_Glyph failed")
                << message;
        }
    }
    EXPECT_TRUE(rendered);
    EXPECT_GT(emptyGlyphs, 0) << "no allocation failure reached the rendering step";
    SetUp();
    expectDrawnLikeFreeType(listBase, 'A');

    FT_Done_Face(face);
    FT_Done_Library(library);
    EXPECT_EQ(memory.live, 0) << "FreeType blocks left behind by a failed glyph";
}

TEST_F(FontBuild, PrintedTextLiesOverEverythingInTheCallersColour)
{
    const float originX = 100;
    const float originY = 300;
    const float scale = 0.25f;
    // A red square nearer to the eye than the text, with depth testing on:
    // the text must still cover it.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glColor4f(1, 0, 0, 1);
    glBegin(GL_QUADS);
    {
        glVertex3f(0, 0, 0.5f);
        glVertex3f(400, 0, 0.5f);
        glVertex3f(400, 500, 0.5f);
        glVertex3f(0, 500, 0.5f);
    }
    glEnd();

    glColor4f(0, 0, 1, 1);
    glTranslatef(originX, originY, 0);
    glScalef(scale, scale, 0);
    printText(GlyphFont::instance(), "level %i", 3);
    glDisable(GL_DEPTH_TEST);

    // Where FreeType puts the ink of "level 3", pen by pen, at a quarter size.
    ReferenceFace reference;
    int pen = 0;
    int inkLeft = 1 << 20;
    int inkRight = -(1 << 20);
    int inkTop = -(1 << 20);
    int inkBottom = 1 << 20;
    for (char c : std::string("level 3")) {
        FT_GlyphSlot slot = reference.render(static_cast<unsigned char>(c));
        if (slot->bitmap.width > 0) {
            inkLeft = std::min(inkLeft, pen + slot->bitmap_left);
            inkRight =
                std::max(inkRight, pen + slot->bitmap_left + static_cast<int>(slot->bitmap.width));
            inkTop = std::max(inkTop, slot->bitmap_top);
            inkBottom = std::min(inkBottom, slot->bitmap_top - static_cast<int>(slot->bitmap.rows));
        }
        pen += static_cast<int>(slot->advance.x >> 6);
    }

    PixelBlock block(0, 200, 400, 200);
    int seenLeft = 1 << 20;
    int seenRight = -(1 << 20);
    int seenTop = -(1 << 20);
    int seenBottom = 1 << 20;
    int solid = 0;
    int blended = 0;
    for (int y = block.y0; y < block.y0 + block.height; ++y) {
        for (int x = block.x0; x < block.x0 + block.width; ++x) {
            const unsigned char* rgb =
                &block.rgb[((y - block.y0) * block.width + (x - block.x0)) * 3];
            if (rgb[0] == 255 && rgb[2] == 0) {
                continue;
            }
            EXPECT_EQ(rgb[1], 0) << "only red and blue mix here, at " << x << "," << y;
            // Coverage a leaves red 255 (1 - a); blue is darker at the edges,
            // since the texture's luminance (also a) modulates the colour.
            EXPECT_LE(rgb[0] + rgb[2], 257) << "more than red and blue at " << x << "," << y;
            solid += rgb[0] < 15 && rgb[2] > 240 ? 1 : 0;
            blended += rgb[0] > 15 && rgb[0] < 240 ? 1 : 0;
            seenLeft = std::min(seenLeft, x);
            seenRight = std::max(seenRight, x + 1);
            seenTop = std::max(seenTop, y + 1);
            seenBottom = std::min(seenBottom, y);
        }
    }
    EXPECT_GT(solid, 20);
    EXPECT_GT(blended, 20);
    EXPECT_NEAR(seenLeft, originX + scale * inkLeft, 2);
    EXPECT_NEAR(seenRight, originX + scale * inkRight, 2);
    EXPECT_NEAR(seenTop, originY + scale * inkTop, 2);
    EXPECT_NEAR(seenBottom, originY + scale * inkBottom, 2);
}

}
