// libFuzzer target for the PNG decoding step (file bytes to pixels, no GL):
// whatever the bytes, decodePng must return without crashing, hanging,
// leaking or touching memory it does not own, and a picture it accepts must
// be consistent with its size.
//
// Not part of the test suite. Build with clang and run, from the repository:
//   export CC=clang CXX=clang++
//   cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTAMPEDO_FUZZ=ON
//   cmake --build build/fuzz --target png_decoder_fuzz -j2
//   mkdir -p build/fuzz/corpus
//   build/fuzz/tests/gfx/png_decoder_fuzz build/fuzz/corpus tests/gfx/fuzz/seeds data/images \
//       -max_len=65536 -max_total_time=600 -rss_limit_mb=2048 -dict=tests/gfx/fuzz/png.dict
// New inputs go to build/fuzz/corpus; a crash is written to crash-<sha1> in the working directory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "gfx/PngDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Picture picture;
    if (decodePng(data, size, picture)) {
        std::size_t expected =
            static_cast<std::size_t>(picture.width) * picture.height * picture.channels;
        if (picture.width <= 0 || picture.height <= 0 || picture.width > maxPictureSide
            || picture.height > maxPictureSide || (picture.channels != 3 && picture.channels != 4)
            || picture.pixels.size() != expected) {
            std::abort();
        }
    } else if (!picture.pixels.empty() || picture.width != 0) {
        std::abort();
    }
    return 0;
}
