// Checks data/fonts/handwriting.ttf as the game's glyph font builds it with
// FreeType: face 0 opens, maps every letter, digit and the space to a real
// glyph, and renders every mapped printable ASCII code (32..126) at 72 pt,
// 96 dpi into an 8-bit coverage bitmap that shows something (except the
// space) and advances the pen. The game prints only letters, digits and
// spaces; a sign the font lacks gets its missing-glyph shape, as the game
// builds every code. The longest lines the game letters in play must end
// inside the field as the game places and scales them, without kerning, and
// the keys line inside the instructions picture's card.
// Also checks that the font's licence sits beside it.
//
// usage: data_font_check DATA_DIR
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_DIR\n", argv[0]);
        return 2;
    }
    std::string dir = std::string(argv[1]) + "/fonts/";
    int failures = 0;
    auto fail = [&](const std::string& what) {
        std::fprintf(stderr, "FAIL: %s\n", what.c_str());
        ++failures;
    };

    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib))
        return fail("FT_Init_FreeType"), 1;
    if (FT_New_Face(lib, (dir + "handwriting.ttf").c_str(), 0, &face))
        return fail("face 0 of handwriting.ttf does not open"), 1;
    if (!FT_IS_SCALABLE(face))
        fail("not a scalable outline font");
    FT_Set_Char_Size(face, 72 * 64, 72 * 64, 96, 96);
    int tallest = 0;
    std::string unmapped;
    // What the game's glyph lists take from each code, in pixels of the
    // 96-pixel em: the pen's advance and the bitmap's place and size.
    struct Box {
        long advance = 0, left = 0, top = 0, width = 0, rows = 0;
    };
    Box boxes[128];
    for (int c = 32; c <= 126; ++c) {
        std::string ch = "code " + std::to_string(c) + " '" + char(c) + "'";
        FT_UInt index = FT_Get_Char_Index(face, c);
        if (index == 0) {
            if (std::isalnum(c) || c == ' ') {
                fail(ch + " is not mapped");
                continue;
            }
            unmapped += char(c);
            continue;
        }
        FT_Glyph glyph;
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) || FT_Get_Glyph(face->glyph, &glyph)) {
            fail(ch + " does not load");
            continue;
        }
        long advance = face->glyph->advance.x >> 6;
        if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1)) {
            fail(ch + " does not render");
            FT_Done_Glyph(glyph);
            continue;
        }
        const FT_Bitmap& bm = reinterpret_cast<FT_BitmapGlyph>(glyph)->bitmap;
        long ink = 0;
        for (unsigned y = 0; y < bm.rows; ++y)
            for (unsigned x = 0; x < bm.width; ++x)
                ink += bm.buffer[y * bm.pitch + x] > 127;
        if (bm.pixel_mode != FT_PIXEL_MODE_GRAY)
            fail(ch + " is not an 8-bit coverage bitmap");
        if (c != ' ' && ink == 0)
            fail(ch + " renders empty");
        if (advance <= 0)
            fail(ch + " does not advance the pen");
        if (int(bm.rows) > tallest)
            tallest = int(bm.rows);
        const FT_BitmapGlyph bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
        boxes[c] = {advance, bitmapGlyph->left, bitmapGlyph->top, long(bm.width), long(bm.rows)};
        FT_Done_Glyph(glyph);
    }
    // 72 pt at 96 dpi is a 96-pixel em; capitals and ascenders come near it.
    if (tallest < 48 || tallest > 200)
        fail("glyphs are " + std::to_string(tallest) + " px tall at a 96 px em");
    FT_Done_Face(face);
    FT_Done_FreeType(lib);

    // The widest texts in play, where the game letters them: the banner and
    // the tally at a quarter scale, the best score in small letters below the
    // tally, how to go on centred under "paused". Each must end left of the
    // field's right edge (x = 50) and stay above its bottom (y = 0); the best
    // line must stay below the tally. The keys line, centred on the
    // instructions screen, must stay inside the card's dashed border (x from
    // -42 to 42).
    const float centred = 1000;  // x of a line centred on x = 0
    struct Line {
        const char* text;
        float x, y, scale;
        float edge = 50;         // the largest |x| its ink may reach
        float top = 0, low = 0;  // world y of its highest ink and of its lowest
    };
    Line lines[] = {
        {"game over", -35, 35, 0.25f},
        {"level 99", -35, 30, 0.25f},
        {"999 roped", -35, 10, 0.25f},
        {"best 999, unhurried timing", -35, 2, 0.08f},
        {"new best!, relaxed timing", -35, 2, 0.08f},
        {"P or click to go on", centred, 46, 0.08f},
        {"P pause, M music, T timing, F11 fullscreen, Escape quits", centred, 13.75f, 0.043f, 42},
    };
    std::string ends;
    for (Line& line : lines) {
        long pen = 0, left = 0, right = 0, bottom = 0, top = 0;
        for (const char* c = line.text; *c; ++c) {
            const Box& box = boxes[int(*c)];
            if (box.width > 0) {
                left = std::min(left, pen + box.left);
                right = std::max(right, pen + box.left + box.width);
                bottom = std::min(bottom, box.top - box.rows);
                top = std::max(top, box.top);
            }
            pen += box.advance;
        }
        if (line.x == centred)
            line.x = -line.scale * float(pen) / 2;
        float startX = line.x + line.scale * left;
        float endX = line.x + line.scale * right;
        line.low = line.y + line.scale * bottom;
        line.top = line.y + line.scale * top;
        char figure[160];
        std::snprintf(figure, sizeof figure, "\"%s\" from x = %.2f to %.2f, down to y = %.2f",
                      line.text, startX, endX, line.low);
        ends += (ends.empty() ? "" : "; ") + std::string(figure);
        if (startX < -line.edge || endX > line.edge || line.low < 0)
            fail(std::string("a line leaves its place: ") + figure);
    }
    const Line& tally = lines[2];
    for (const Line& best : {lines[3], lines[4]}) {
        if (best.top >= tally.low)
            fail(std::string("\"") + best.text + "\" runs into \"" + tally.text + "\"");
    }

    std::ifstream licence(dir + "handwriting-LICENSE.txt");
    std::stringstream text;
    text << licence.rdbuf();
    if (text.str().find("SIL Open Font License") == std::string::npos)
        fail("fonts/handwriting-LICENSE.txt missing or not the font's OFL licence");

    if (failures)
        return 1;
    std::printf("font: ok (codes 32..126, tallest glyph %d px; not in the font: \"%s\"; %s)\n",
                tallest, unmapped.c_str(), ends.c_str());
    return 0;
}
