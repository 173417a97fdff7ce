// Checks data/audio/backgroundmusic.mp3 as decoded by libmpg123: its format
// and length, its level, and that its end runs straight into its start.
//
// usage: data_music_check DATA_DIR CASE    (CASE: format, level or seam)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "mp3_decode.h"

namespace {

int failures = 0;

void fail(const std::string& what)
{
    std::fprintf(stderr, "FAIL: %s\n", what.c_str());
    ++failures;
}

double dbfs(double v)
{
    return 20 * std::log10(std::max(v, 1e-9) / 32768.0);
}

double rms(const DecodedMusic& m, size_t firstFrame, size_t frames)
{
    double sum = 0;
    size_t n = 0;
    for (size_t i = firstFrame * m.channels; i < (firstFrame + frames) * m.channels; ++i, ++n)
        sum += double(m.samples[i]) * m.samples[i];
    return std::sqrt(sum / std::max<size_t>(n, 1));
}

// 44100 Hz, mono or stereo, 20 to 60 seconds, under 1 MB on disk.
void caseFormat(const std::string& path, const DecodedMusic& m)
{
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    long long bytes = f ? static_cast<long long>(f.tellg()) : -1;
    double seconds = double(m.frames()) / std::max(m.rate, 1L);
    std::printf("%ld Hz, %d channel(s), %.3f s, %lld bytes\n", m.rate, m.channels, seconds, bytes);
    if (m.rate != 44100)
        fail("sample rate is not 44100 Hz");
    if (m.channels < 1 || m.channels > 2)
        fail("not mono or stereo");
    if (seconds < 20 || seconds > 60)
        fail("duration outside 20..60 s");
    if (bytes < 0 || bytes >= 1000000)
        fail("file is 1 MB or more");
}

// Peaks stay below -1 dBFS (no clipping on any output), and it is loud
// enough to be heard as music rather than hiss.
void caseLevel(const DecodedMusic& m)
{
    int peak = 0;
    for (short s : m.samples)
        peak = std::max(peak, std::abs(int(s)));
    double loud = rms(m, 0, m.frames());
    std::printf("peak %.2f dBFS, rms %.2f dBFS\n", dbfs(peak), dbfs(loud));
    if (dbfs(peak) >= -1.0)
        fail("peaks reach -1 dBFS");
    if (dbfs(loud) < -30.0)
        fail("too quiet");
}

// Linear predictor (order p, Levinson-Durbin) fitted to a whole channel.
std::vector<double> predictor(const std::vector<double>& x, int p)
{
    std::vector<double> r(p + 1, 0.0), a(p + 1, 0.0), prev;
    for (int k = 0; k <= p; ++k)
        for (size_t i = k; i < x.size(); ++i)
            r[k] += x[i] * x[i - k];
    a[0] = 1;
    double err = r[0];
    for (int i = 1; i <= p && err > 0; ++i) {
        double acc = r[i];
        for (int j = 1; j < i; ++j)
            acc += a[j] * r[i - j];
        double k = -acc / err;
        prev = a;
        for (int j = 1; j < i; ++j)
            a[j] = prev[j] + k * prev[i - j];
        a[i] = k;
        err *= 1 - k * k;
    }
    return a;
}

// Prediction error at sample n of the channel played in a loop.
double residual(const std::vector<double>& x, const std::vector<double>& a, size_t n)
{
    double e = 0;
    for (size_t k = 0; k < a.size(); ++k)
        e += a[k] * x[(n + x.size() - k) % x.size()];
    return std::fabs(e);
}

// Looping restarts the file: neither end may be silent (that is a gap), and
// the music must run on over the loop point as smoothly as it runs anywhere
// else. Smoothness is judged by a linear predictor fitted to the music: a
// click or a cut (a step in the wave or in its coding noise) is far less
// predictable than anything inside the music itself.
void caseSeam(const DecodedMusic& m)
{
    const size_t edge = m.rate / 50;  // 20 ms
    double head = rms(m, 0, edge), tail = rms(m, m.frames() - edge, edge);
    double body = rms(m, 0, m.frames());
    std::printf("first 20 ms %.1f dBFS, last 20 ms %.1f dBFS, whole %.1f dBFS\n", dbfs(head),
                dbfs(tail), dbfs(body));
    if (dbfs(head) < dbfs(body) - 24)
        fail("the start is (nearly) silent: a gap at the loop");
    if (dbfs(tail) < dbfs(body) - 24)
        fail("the end is (nearly) silent: a gap at the loop");
    const int order = 32;
    for (int c = 0; c < m.channels; ++c) {
        std::vector<double> x(m.frames());
        for (size_t i = 0; i < x.size(); ++i)
            x[i] = m.samples[i * m.channels + c];
        std::vector<double> a = predictor(x, order);
        double inside = 0, seam = 0;
        for (size_t n = order; n < x.size(); ++n)
            inside = std::max(inside, residual(x, a, n));
        for (size_t n = 0; n < size_t(order) + 64; ++n)
            seam = std::max(seam, residual(x, a, n));
        std::printf("channel %d: prediction error over the loop point %.0f, largest inside the "
                    "music %.0f\n",
                    c, seam, inside);
        if (seam > inside)
            fail("a click where the loop restarts (channel " + std::to_string(c) + ")");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_DIR format|level|seam\n", argv[0]);
        return 2;
    }
    std::string path = std::string(argv[1]) + "/audio/backgroundmusic.mp3";
    std::string which = argv[2];
    DecodedMusic m = decodeMp3(path);
    if (!m.error.empty() || m.frames() < 44100) {
        std::fprintf(stderr, "FAIL: %s does not decode: %s\n", path.c_str(), m.error.c_str());
        return 1;
    }
    if (which == "format")
        caseFormat(path, m);
    else if (which == "level")
        caseLevel(m);
    else if (which == "seam")
        caseSeam(m);
    else {
        std::fprintf(stderr, "unknown case %s\n", which.c_str());
        return 2;
    }
    if (failures)
        return 1;
    std::printf("%s: ok\n", which.c_str());
    return 0;
}
