// Checks the pictures in data/images as the game's PNG loader (libpng) reads
// them: format, transparent surroundings and clean edges of the sprites, the
// mirrored bull frames, the shapes the game's placement relies on, and the
// flicker between the two play backgrounds.
//
// usage: data_png_check DATA_DIR CASE    (CASE: see the table at the bottom)
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    int colourType = -1;
    int bitDepth = 0;
    bool hasTime = false;
    std::vector<unsigned char> rgba;  // expanded to 8-bit RGBA, top row first

    const unsigned char* at(int x, int y) const
    {
        return &rgba[(size_t(y) * width + x) * 4];
    }
    int alpha(int x, int y) const
    {
        return at(x, y)[3];
    }
};

std::string dataDir;
int failures = 0;

void fail(const std::string& what)
{
    std::fprintf(stderr, "FAIL: %s\n", what.c_str());
    ++failures;
}

bool load(const std::string& name, Picture& pic)
{
    std::string path = dataDir + "/images/" + name;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        fail(path + ": cannot open");
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        fail(path + ": libpng could not decode it");
        return false;
    }
    png_init_io(png, f);
    png_read_png(png, info,
                 PNG_TRANSFORM_EXPAND | PNG_TRANSFORM_STRIP_16 | PNG_TRANSFORM_GRAY_TO_RGB,
                 nullptr);
    pic.width = int(png_get_image_width(png, info));
    pic.height = int(png_get_image_height(png, info));
    // The header's own values, before the expanding transforms.
    png_uint_32 w, h;
    int depth, type;
    png_get_IHDR(png, info, &w, &h, &depth, &type, nullptr, nullptr, nullptr);
    pic.colourType = type;
    pic.bitDepth = depth;
    png_timep when = nullptr;
    pic.hasTime = png_get_tIME(png, info, &when) != 0;
    int channels = png_get_channels(png, info);
    png_bytepp rows = png_get_rows(png, info);
    pic.rgba.assign(size_t(pic.width) * pic.height * 4, 255);
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x)
            for (int c = 0; c < channels && c < 4; ++c)
                pic.rgba[(size_t(y) * pic.width + x) * 4 + c] = rows[y][x * channels + c];
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return true;
}

struct ExpectedSprite {
    std::string name;
    int width, height;
};

std::vector<ExpectedSprite> sprites()
{
    std::vector<ExpectedSprite> out = {{"chainlink.png", 32, 16}, {"bullLeg.png", 64, 64}};
    for (int i = 1; i <= 6; ++i) {
        out.push_back({"bull" + std::to_string(i) + ".png", 256, 128});
        out.push_back({"bull" + std::to_string(i) + "r.png", 256, 128});
    }
    for (int i = 1; i <= 5; ++i)
        out.push_back({"stump" + std::to_string(i) + ".png", 64, 64});
    return out;
}

const char* kScreens[] = {"background.png", "background2.png", "titlescreen.png",
                          "instructions.png"};

bool powerOfTwo(int v)
{
    return v > 0 && (v & (v - 1)) == 0;
}

// Every file decodes; sprites are 8-bit RGBA (colour type 6) at power-of-two
// sizes; screens are 1024 x 512, power-of-two sides that the loader uploads
// without rescaling, wider than the 800 x 600 window; no file carries a time
// stamp.
void caseDecode()
{
    for (const auto& s : sprites()) {
        Picture p;
        if (!load(s.name, p))
            continue;
        if (p.colourType != PNG_COLOR_TYPE_RGBA || p.bitDepth != 8)
            fail(s.name + ": not 8-bit RGBA (type " + std::to_string(p.colourType) + ", depth "
                 + std::to_string(p.bitDepth) + ")");
        if (p.width != s.width || p.height != s.height || !powerOfTwo(p.width)
            || !powerOfTwo(p.height))
            fail(s.name + ": size " + std::to_string(p.width) + "x" + std::to_string(p.height));
        if (p.hasTime)
            fail(s.name + ": has a tIME chunk");
    }
    for (const char* name : kScreens) {
        Picture p;
        if (!load(name, p))
            continue;
        if (p.width != 1024 || p.height != 512)
            fail(std::string(name) + ": not 1024x512");
        if (p.bitDepth != 8)
            fail(std::string(name) + ": not 8 bits per channel");
        if (p.hasTime)
            fail(std::string(name) + ": has a tIME chunk");
    }
}

// Sprites show the field round them (a fully transparent frame, a real share
// of transparent texels) and have no halo: each transparent texel next to the
// drawing carries the alpha-weighted mean colour of its visible neighbours, so
// bilinear sampling at the edge blends towards the edge's own colour.
void caseEdges()
{
    for (const auto& s : sprites()) {
        Picture p;
        if (!load(s.name, p))
            continue;
        int edgeVisible = 0, clear = 0, solid = 0, halo = 0;
        for (int x = 0; x < p.width; ++x)
            edgeVisible += (p.alpha(x, 0) != 0) + (p.alpha(x, p.height - 1) != 0);
        for (int y = 0; y < p.height; ++y)
            edgeVisible += (p.alpha(0, y) != 0) + (p.alpha(p.width - 1, y) != 0);
        for (int y = 1; y + 1 < p.height; ++y)
            for (int x = 1; x + 1 < p.width; ++x) {
                if (p.alpha(x, y) == 255)
                    ++solid;
                if (p.alpha(x, y) != 0)
                    continue;
                ++clear;
                double sum[3] = {0, 0, 0}, weight = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        double w = p.alpha(x + dx, y + dy) / 255.0;
                        for (int c = 0; c < 3; ++c)
                            sum[c] += w * p.at(x + dx, y + dy)[c];
                        weight += w;
                    }
                if (weight < 0.5)
                    continue;  // not next to the drawing
                for (int c = 0; c < 3; ++c)
                    if (std::fabs(p.at(x, y)[c] - sum[c] / weight) > 12) {
                        ++halo;
                        break;
                    }
            }
        int inner = (p.width - 2) * (p.height - 2);
        if (edgeVisible)
            fail(s.name + ": drawing reaches the picture's edge");
        if (clear < inner / 8)
            fail(s.name + ": hardly any transparent surroundings");
        if (solid < inner / 20)
            fail(s.name + ": hardly any opaque drawing");
        if (halo)
            fail(s.name + ": " + std::to_string(halo) + " edge texels would draw a halo");
    }
}

// bullNr.png is bullN.png flipped left to right, texel for texel.
void caseMirrors()
{
    for (int i = 1; i <= 6; ++i) {
        std::string a = "bull" + std::to_string(i) + ".png",
                    b = "bull" + std::to_string(i) + "r.png";
        Picture p, q;
        if (!load(a, p) || !load(b, q))
            continue;
        if (p.width != q.width || p.height != q.height) {
            fail(b + ": size differs from " + a);
            continue;
        }
        int differ = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                for (int c = 0; c < 4; ++c)
                    differ += p.at(x, y)[c] != q.at(p.width - 1 - x, y)[c];
        if (differ)
            fail(b + ": not an exact mirror of " + a + " (" + std::to_string(differ)
                 + " values differ)");
    }
}

double luma(const unsigned char* t)
{
    return (0.2126 * t[0] + 0.7152 * t[1] + 0.0722 * t[2]) / 255.0;
}

// The play backgrounds swap every 0 to 0.25 s: they must differ, but no
// region's mean luminance may change by 10% or more; both stay light enough
// everywhere for the game's black lettering.
void caseFlicker()
{
    Picture a, b;
    if (!load("background.png", a) || !load("background2.png", b))
        return;
    if (a.width != b.width || a.height != b.height) {
        fail("backgrounds differ in size");
        return;
    }
    const int grid = 8;
    double worst = 0, darkest = 1;
    long differ = 0;
    for (int gy = 0; gy < grid; ++gy)
        for (int gx = 0; gx < grid; ++gx) {
            double sa = 0, sb = 0;
            int n = 0;
            for (int y = gy * a.height / grid; y < (gy + 1) * a.height / grid; ++y)
                for (int x = gx * a.width / grid; x < (gx + 1) * a.width / grid; ++x) {
                    sa += luma(a.at(x, y));
                    sb += luma(b.at(x, y));
                    differ += std::memcmp(a.at(x, y), b.at(x, y), 3) != 0;
                    ++n;
                }
            worst = std::fmax(worst, std::fabs(sb - sa) / sa);
            darkest = std::fmin(darkest, std::fmin(sa, sb) / n);
        }
    std::printf("largest region luminance change %.2f%%, darkest region mean luma %.2f\n",
                worst * 100, darkest);
    if (worst >= 0.10)
        fail("backgrounds flicker too much");
    if (differ == 0)
        fail("the two backgrounds are identical: nothing flickers");
    if (darkest < 0.6)
        fail("a background region is too dark for black lettering");
}

// Consecutive animation frames really move.
void caseAnimation()
{
    for (const auto& [stem, count] :
         std::vector<std::pair<std::string, int>>{{"bull", 6}, {"stump", 5}}) {
        for (int i = 1; i <= count; ++i) {
            int j = i % count + 1;
            Picture p, q;
            if (!load(stem + std::to_string(i) + ".png", p)
                || !load(stem + std::to_string(j) + ".png", q))
                continue;
            if (p.rgba == q.rgba)
                fail(stem + std::to_string(i) + " and " + stem + std::to_string(j)
                     + " are the same picture");
        }
    }
}

// Texel of a picture spanning world units [-w/2, w/2] x [-h/2, h/2].
bool opaqueAt(const Picture& p, double w, double h, double x, double y)
{
    int tx = int(std::floor((x / w + 0.5) * p.width));
    int ty = int(std::floor((0.5 - y / h) * p.height));
    if (tx < 0 || ty < 0 || tx >= p.width || ty >= p.height)
        return false;
    return p.alpha(tx, ty) >= 250;
}

// The game hangs the legs (10 x 10 squares centred 6 below the body centre,
// swung by 20 degrees) at x = -10, -8.5, -3, -1.5 (mirrored: +), behind the
// 30 x 15 body: the belly must hide each leg's top, leave its lower part
// free, and the head must lead on the far side.
void caseBullShape()
{
    const double offsets[] = {-10, -8.5, -3, -1.5};
    for (int i = 1; i <= 6; ++i)
        for (int mirrored = 0; mirrored < 2; ++mirrored) {
            std::string name = "bull" + std::to_string(i) + (mirrored ? "r" : "") + ".png";
            Picture p;
            if (!load(name, p))
                continue;
            double s = mirrored ? -1 : 1;
            for (double o : offsets) {
                // A leg turned by 20 degrees about (o, -6) covers x within
                // (y + 6) * tan(20) + its half width of its axis at height y.
                for (double y = -1.5; y >= -4.5; y -= 0.25) {
                    double reach = (y + 6) * std::tan(20 * 3.14159265358979 / 180) + 0.6;
                    for (double dx = -reach; dx <= reach; dx += 0.25)
                        if (!opaqueAt(p, 30, 15, s * (o + dx), y)) {
                            fail(name + ": leg at " + std::to_string(s * o)
                                 + " shows through the body at y " + std::to_string(y));
                            y = -99;
                            break;
                        }
                }
                if (opaqueAt(p, 30, 15, s * o, -6.6))
                    fail(name + ": body hides the leg below the belly at " + std::to_string(s * o));
            }
            bool head = false;
            for (double y = -4; y <= 4 && !head; y += 0.25)
                head = opaqueAt(p, 30, 15, s * 12, y);
            if (!head)
                fail(name + ": no head out in front at x " + std::to_string(s * 12));
        }
}

// The leg runs the full height of its square, hoof at the bottom, as a
// narrow limb centred left to right.
void caseLegShape()
{
    Picture p;
    if (!load("bullLeg.png", p))
        return;
    auto span = [&](int y, int& first, int& last) {
        first = p.width, last = -1;
        for (int x = 0; x < p.width; ++x)
            if (p.alpha(x, y) >= 128)
                first = std::min(first, x), last = std::max(last, x);
        return last >= first;
    };
    int first, last;
    if (!span(3, first, last))
        fail("bullLeg.png: the leg does not reach the top");
    if (!span(p.height - 4, first, last))
        fail("bullLeg.png: no hoof at the bottom");
    for (int y = 3; y < p.height - 3; ++y) {
        if (!span(y, first, last)) {
            fail("bullLeg.png: the leg has a gap at row " + std::to_string(y));
            break;
        }
        double width = double(last - first + 1) / p.width;
        double centre = (first + last + 1) / 2.0 / p.width;
        if (width > 0.35 || std::fabs(centre - 0.5) > 0.06) {
            fail("bullLeg.png: row " + std::to_string(y) + " is not a narrow centred leg");
            break;
        }
    }
}

// One oval link, long side horizontal, open in the middle.
void caseChainShape()
{
    Picture p;
    if (!load("chainlink.png", p))
        return;
    int x0 = p.width, x1 = -1, y0 = p.height, y1 = -1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.alpha(x, y) >= 128)
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y),
                y1 = std::max(y1, y);
    double w = (x1 - x0 + 1) * 3.5 / p.width, h = (y1 - y0 + 1) * 2.0 / p.height;
    if (x1 < 0 || w < 3.0 || h < 1.6 || w / h < 1.4)
        fail("chainlink.png: not a long link filling its 3.5 x 2 square");
    if (p.alpha(p.width / 2, p.height / 2) != 0)
        fail("chainlink.png: the link has no hole");
}

}  // namespace

int main(int argc, char** argv)
{
    const std::map<std::string, std::function<void()>> cases = {
        {"decode", caseDecode},       {"edges", caseEdges},
        {"mirrors", caseMirrors},     {"flicker", caseFlicker},
        {"animation", caseAnimation}, {"bull_shape", caseBullShape},
        {"leg_shape", caseLegShape},  {"chain_shape", caseChainShape},
    };
    if (argc != 3 || !cases.count(argv[2])) {
        std::fprintf(stderr, "usage: %s DATA_DIR CASE\n", argv[0]);
        return 2;
    }
    dataDir = argv[1];
    cases.at(argv[2])();
    if (failures)
        return 1;
    std::printf("%s: ok\n", argv[2]);
    return 0;
}
