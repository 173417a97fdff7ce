// Decoding picture files without GL: every picture kind the game may ship,
// and every kind of broken file, which must fail quietly and leak nothing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "DecodeCases.h"
#include "PngFixtures.h"
#include "gfx/PngDecoder.h"
#include "gfx/PngFile.h"

namespace {
// Widens the bytes to int so they compare with a DecodeCase's expected pixels.
std::vector<int> pixelsOf(const Picture& picture)
{
    return std::vector<int>(picture.pixels.begin(), picture.pixels.end());
}

std::vector<unsigned char> goodPng()
{
    PngRecipe recipe;
    recipe.width = 16;
    recipe.height = 16;
    // Each channel steps at its own rate (1, 7, 13), so swapped or shifted pixels change the
    // result; values wrap at 256.
    for (int i = 0; i < 16 * 16; ++i) {
        recipe.samples.insert(recipe.samples.end(), {i % 256, (i * 7) % 256, (i * 13) % 256});
    }
    return encodePng(recipe);
}

// A text chunk after the image data whose length claims about 1 GB: the
// file must be refused at once, without memory being taken for that chunk.
std::vector<unsigned char> lyingTextChunk(std::vector<unsigned char> png)
{
    const unsigned char chunk[] = {0x41, 0x00, 0x00, 0x25, 't', 'E', 'X',
                                   't',  'd',  'a',  't',  'e', 0};
    // findChunk gives the offset of IEND's length field, so the text chunk lands right before
    // IEND.
    png.insert(png.begin() + findChunk(png, "IEND"), std::begin(chunk), std::end(chunk));
    return png;
}

std::vector<unsigned char> cut(std::vector<unsigned char> bytes, std::size_t size)
{
    // Resizing to a smaller size keeps only the first size bytes.
    bytes.resize(size);
    return bytes;
}
}

TEST(PngDecoder, DecodesEveryPictureKindToRgbOrRgba)
{
    for (const DecodeCase& c : decodeCases()) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> bytes = encodePng(c.recipe);
        Picture picture;
        // ASSERT stops at the first case that fails to decode, and SCOPED_TRACE names it.
        ASSERT_TRUE(decodePng(bytes.data(), bytes.size(), picture));
        EXPECT_EQ(picture.width, c.recipe.width);
        EXPECT_EQ(picture.height, c.recipe.height);
        EXPECT_EQ(picture.channels, c.channels);
        EXPECT_EQ(pixelsOf(picture), c.pixels);
    }
}

TEST(PngDecoder, ReadsTheSamePictureFromAFile)
{
    ScratchDir dir;
    std::vector<unsigned char> bytes = goodPng();
    std::string path = dir.write("picture.png", bytes);
    Picture fromFile;
    Picture fromMemory;
    ASSERT_TRUE(loadPngFile(path.c_str(), fromFile));
    ASSERT_TRUE(decodePng(bytes.data(), bytes.size(), fromMemory));
    EXPECT_EQ(fromFile.width, 16);
    EXPECT_EQ(fromFile.pixels, fromMemory.pixels);
}

TEST(PngDecoder, RefusesBrokenBytesQuietly)
{
    std::vector<unsigned char> good = goodPng();
    std::size_t data = findChunk(good, "IDAT");
    std::size_t end = findChunk(good, "IEND");
    // Both chunks must be found, since the cuts below are measured from them.
    ASSERT_NE(data, std::string::npos);
    ASSERT_NE(end, std::string::npos);

    std::vector<unsigned char> badIdatCrc = good;
    breakCrc(badIdatCrc, "IDAT");
    std::vector<unsigned char> badHeaderCrc = good;
    breakCrc(badHeaderCrc, "IHDR");
    std::vector<unsigned char> scrambledData = good;
    scrambleChunk(scrambledData, "IDAT");
    std::vector<unsigned char> noPalette = encodePng([] {
        PngRecipe recipe;
        recipe.colorType = PNG_COLOR_TYPE_PALETTE;
        recipe.samples = {0};
        recipe.palette = {{1, 2, 3}};
        return recipe;
    }());
    std::size_t plte = findChunk(noPalette, "PLTE");
    // The PLTE chunk is 12 bytes of framing plus 3 data bytes for its one RGB entry.
    noPalette.erase(noPalette.begin() + plte, noPalette.begin() + plte + 12 + 3);

    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    // signatureOnly keeps the 8 signature bytes; cutInHeader stops at 20, inside IHDR's data,
    // which starts at 16. data + 8 skips IDAT's length and type, so cutInImageData keeps 10 of its
    // data bytes; cutBeforeEnd drops IEND whole.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"notAPng", {'h', 'e', 'l', 'l', 'o', ' ', 'b', 'u', 'l', 'l', '\n'}},
        {"signatureOnly", cut(good, 8)},
        {"cutInHeader", cut(good, 20)},
        {"cutInImageData", cut(good, data + 8 + 10)},
        {"cutBeforeEnd", cut(good, end)},
        {"headerCrcWrong", badHeaderCrc},
        {"imageDataCrcWrong", badIdatCrc},
        {"imageDataScrambled", scrambledData},
        {"paletteMissing", noPalette},
        {"noImageData", headerOnlyPng(4, 4)},
        {"zeroWidth", headerOnlyPng(0, 4)},
        {"chunkLongerThanTheFile", lyingTextChunk(good)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture picture;
        // Set to a non-zero value so the check below shows a failed decode resets the picture.
        picture.width = 99;
        // Both streams are captured so any message printed while decoding fails the test.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        bool decoded = decodePng(c.bytes.data(), c.bytes.size(), picture);
        std::string out = testing::internal::GetCapturedStdout();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(decoded);
        EXPECT_EQ(picture.width, 0);
        EXPECT_TRUE(picture.pixels.empty());
        EXPECT_EQ(out, "");
        EXPECT_EQ(err, "");
    }
}

// A hostile header must not make the game reserve memory for it: these are
// refused from the header alone, before any pixel memory is taken.
TEST(PngDecoder, RefusesAbsurdSizesFromTheHeader)
{
    struct Case {
        uint32_t width;
        uint32_t height;
    };
    // In the last case width times height does not fit in 32 bits.
    const Case cases[] = {{100000, 100000},
                          {maxPictureSide + 1, 1},
                          {1, maxPictureSide + 1},
                          {8000, 8000},
                          {0x7fffffff, 0x7fffffff}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        std::vector<unsigned char> bytes = headerOnlyPng(c.width, c.height);
        Picture picture;
        EXPECT_FALSE(decodePng(bytes.data(), bytes.size(), picture));
    }
}

TEST(PngDecoder, LargestAllowedPictureStillLoads)
{
    PngRecipe recipe;
    recipe.width = maxPictureSide;
    // Integer division keeps width × height within maxPicturePixels.
    recipe.height = static_cast<int>(maxPicturePixels / maxPictureSide);
    recipe.colorType = PNG_COLOR_TYPE_GRAY;
    // One-bit grey keeps the encoded file small while the decoded picture is full size.
    recipe.bitDepth = 1;
    recipe.samples.assign(static_cast<std::size_t>(recipe.width) * recipe.height, 0);
    // Only the last sample is 1, so reading it as 255 shows the whole picture was decoded and
    // 1-bit grey was scaled to full range.
    recipe.samples.back() = 1;
    std::vector<unsigned char> bytes = encodePng(recipe);
    Picture picture;
    ASSERT_TRUE(decodePng(bytes.data(), bytes.size(), picture));
    EXPECT_EQ(picture.width, recipe.width);
    EXPECT_EQ(picture.pixel(recipe.width - 1, recipe.height - 1)[0], 255);
}

TEST(PngFile, RefusesWhatIsNotAReadablePictureFile)
{
    ScratchDir dir;
    std::vector<unsigned char> good = goodPng();
    std::string empty = dir.write("empty.png", {});
    std::string truncated = dir.write("truncated.png", cut(good, good.size() / 2));
    std::string text = dir.write("text.png", {'n', 'o', 'p', 'e'});
    std::string directory = dir.makeDir("folder.png");
    std::string pipe = dir.path("pipe.png");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);  // opening must not wait for a writer

    for (const std::string& path :
         {dir.path("missing.png"), empty, truncated, text, directory, pipe, std::string("")}) {
        SCOPED_TRACE(path);
        Picture picture;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        bool loaded = loadPngFile(path.c_str(), picture);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_FALSE(loaded);
        EXPECT_TRUE(picture.pixels.empty());
    }
}

namespace {
// Bytes this process has read from any file: the count is taken during the
// read of /proc/self/io, which adds its own bytes to it only afterwards.
struct ReadCount {
    long long before = -1;  // bytes read before this count was taken
    long long own = 0;      // bytes that taking it read

    // Reads /proc/self/io once: before is its rchar field, or -1 when the read fails or lacks the
    // field, and own is the bytes this read returned.
    static ReadCount now()
    {
        ReadCount count;
        int io = open("/proc/self/io", O_RDONLY | O_CLOEXEC);
        char text[4096];
        // One byte is kept free for the terminator strstr needs.
        ssize_t got = read(io, text, sizeof text - 1);
        close(io);
        if (got > 0) {
            text[got] = '\0';
            const char* rchar = std::strstr(text, "rchar: ");
            count.before = rchar == nullptr ? -1 : std::atoll(rchar + 7);
            count.own = got;
        }
        return count;
    }

    long long since(const ReadCount& start) const
    {
        // The start snapshot's own read is counted in this one's before, so it is taken off:
        // start.before 1000, start.own 250 and before 1300 leave 50 bytes read in between.
        return before - start.before - start.own;
    }
};

std::vector<unsigned char> withHeaderByte(std::vector<unsigned char> png, std::size_t at,
                                          unsigned char value)
{
    png[at] = value;
    return png;
}
}

// A file that cannot be a picture the game takes, told by its first bytes
// (signature and image header), is refused having read only those: a large
// file of junk in a picture's place costs neither time nor memory.
TEST(PngFile, JudgesAFileByItsFirstBytesBeforeReadingTheRest)
{
    ScratchDir dir;
    // 8 MiB is appended to every case, so reading the whole file would show far above the limit
    // checked.
    const std::size_t tail = 8 * 1024 * 1024;
    std::vector<unsigned char> good = goodPng();
    // IHDR at offset 8 fixes the header layout used below: length 8 to 11, type 12 to 15, width 16
    // to 19 (16 here), bit depth 24, colour type 25, interlace method 28.
    ASSERT_EQ(findChunk(good, "IHDR"), 8u);
    struct HeadCase {
        const char* name;
        std::vector<unsigned char> head;
    };
    std::vector<unsigned char> junk(4096);
    // A byte pattern that is not a PNG signature.
    for (std::size_t i = 0; i < junk.size(); ++i) {
        junk[i] = static_cast<unsigned char>(i * 131 + 7);
    }
    // Byte 1 'P' becomes 'Q'; byte 12 'I' becomes 'i', so the first chunk is not IHDR; length 14
    // is not IHDR's 13; zeroing bytes 18 and 19 of width 16 gives 0; 0x40 in byte 17 makes the
    // width 0x00400010; colour type 5 is not a PNG colour type; bit depth 4 is not allowed for
    // colour type 2 (RGB); interlace methods are only 0 and 1.
    const HeadCase cases[] = {
        {"junk", junk},
        {"no signature", withHeaderByte(good, 1, 'Q')},
        {"another chunk first", withHeaderByte(good, 12, 'i')},
        {"a header of the wrong length", withHeaderByte(good, 11, 14)},
        {"no width", withHeaderByte(withHeaderByte(good, 18, 0), 19, 0)},
        {"wider than any picture the game takes", withHeaderByte(good, 17, 0x40)},
        {"an unknown colour type", withHeaderByte(good, 25, 5)},
        {"a bit depth its colour type lacks", withHeaderByte(good, 24, 4)},
        {"an unknown interlace method", withHeaderByte(good, 28, 2)},
    };
    for (const HeadCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> bytes = c.head;
        bytes.resize(bytes.size() + tail, 0xA5);
        std::string path = dir.write("large.png", bytes);
        Picture picture;
        ReadCount start = ReadCount::now();
        EXPECT_FALSE(loadPngFile(path.c_str(), picture));
        long long read = ReadCount::now().since(start);
        // At least the 8-byte signature must be read, and at most 64 bytes, enough for signature
        // and header but far short of the tail.
        EXPECT_GE(read, 8);
        EXPECT_LE(read, 64) << "bytes read of an " << bytes.size() << "-byte file";
        EXPECT_TRUE(picture.pixels.empty());
    }

    // The good picture, read whole, still loads.
    Picture picture;
    std::string path = dir.write("good.png", good);
    ReadCount start = ReadCount::now();
    EXPECT_TRUE(loadPngFile(path.c_str(), picture));
    // A good file is read exactly once, byte for byte.
    EXPECT_EQ(ReadCount::now().since(start), static_cast<long long>(good.size()));
}
