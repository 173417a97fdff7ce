// The game's MP3 decoding on its own, without SDL: the loop is seamless,
// sample for sample within a rounding step, and no damage in a file makes the decoder print.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "data/mp3_decode.h"
#include "sound/Mp3Stream.h"

namespace {

const std::string tune = std::string(STAMPEDO_TEST_DIR) + "/sound/fixtures/tones.mp3";

std::vector<unsigned char> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Left channel of 16-bit stereo.
std::vector<short> leftOf(const std::vector<unsigned char>& bytes)
{
    std::vector<short> left;
    for (size_t at = 0; at + 4 <= bytes.size(); at += 4) {
        left.push_back(static_cast<short>(bytes[at] | bytes[at + 1] << 8));
    }
    return left;
}

TEST(Mp3Stream, LoopsSampleForSampleAsTheDecoderDecodesTheFile)
{
    DecodedMusic reference = decodeMp3(tune);
    ASSERT_EQ(reference.error, "");
    ASSERT_EQ(reference.channels, 1);
    const size_t length = reference.frames();
    ASSERT_GT(length, 20000u);

    Mp3Stream stream;
    ASSERT_TRUE(stream.open(tune.c_str(), 44100, 2));
    std::vector<unsigned char> out(3 * length * 4 + 4000);
    // In uneven pieces, as the audio thread asks for them.
    size_t filled = 0;
    for (size_t piece = 1000; filled < out.size(); piece = piece * 7 % 5003 + 512) {
        size_t want = std::min(piece, out.size() - filled);
        ASSERT_EQ(stream.read(out.data() + filled, want, true), want);
        filled += want;
    }
    // From the second round on the decoder starts from a seek, which may
    // round a sample one step the other way.
    std::vector<short> left = leftOf(out);
    for (size_t i = 0; i < left.size(); ++i) {
        ASSERT_NEAR(left[i], reference.samples[i % length], i < length ? 0 : 2)
            << "sample " << i << ", round " << i / length;
    }
    // The mono tune comes out on both channels alike.
    for (size_t at = 0; at + 4 <= out.size(); at += 4) {
        ASSERT_TRUE(out[at] == out[at + 2] && out[at + 1] == out[at + 3]) << "frame " << at / 4;
    }

    // Without the loop it ends, and gives nothing more until rewound.
    Mp3Stream once;
    ASSERT_TRUE(once.open(tune.c_str(), 44100, 2));
    std::vector<unsigned char> all(2 * length * 4);
    EXPECT_EQ(once.read(all.data(), all.size(), false), length * 4);
    EXPECT_EQ(once.read(all.data(), all.size(), false), 0u);
    once.rewind();
    EXPECT_EQ(once.read(all.data(), 400, false), 400u);
}

// Damage of every kind, made from the tune with a fixed seed: no file may
// make the decoder print, whether it opens or not, played twice round.
TEST(Mp3Stream, NoDamageMakesTheDecoderPrint)
{
    const std::vector<unsigned char> clean = fileBytes(tune);
    ASSERT_GT(clean.size(), 4000u);
    const std::string path =
        testing::TempDir() + "stampedo-" + std::to_string(getpid()) + "-damaged.mp3";
    std::mt19937 random(2026);
    auto below = [&](size_t n) { return static_cast<size_t>(random() % n); };
    int opened = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<unsigned char> bytes = clean;
        switch (round % 4) {
        case 0:  // scattered flipped bytes
            for (int i = 0; i < 1 + round % 40; ++i) {
                bytes[below(bytes.size())] = static_cast<unsigned char>(random());
            }
            break;
        case 1: {  // a run of junk
            size_t at = below(bytes.size());
            size_t length = std::min(bytes.size() - at, 1 + below(3000));
            for (size_t i = at; i < at + length; ++i) {
                bytes[i] = static_cast<unsigned char>(random());
            }
            break;
        }
        case 2:  // cut short
            bytes.resize(below(bytes.size()));
            break;
        default: {  // a piece taken out
            size_t at = below(bytes.size());
            bytes.erase(bytes.begin() + static_cast<long>(at),
                        bytes.begin()
                            + static_cast<long>(std::min(bytes.size(), at + below(2000))));
            break;
        }
        }
        writeFile(path, bytes);
        testing::internal::CaptureStderr();
        {
            Mp3Stream stream;
            if (stream.open(path.c_str(), 44100, 2)) {
                ++opened;
                std::vector<unsigned char> out(2 * 22050 * 4);
                stream.read(out.data(), out.size(), true);
            }
        }
        std::string printed = testing::internal::GetCapturedStderr();
        ASSERT_EQ(printed, "") << "round " << round;
    }
    unlink(path.c_str());
    // Most damaged tunes still play something.
    EXPECT_GT(opened, 150);
}

}
