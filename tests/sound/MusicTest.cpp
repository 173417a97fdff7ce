// The background music through SDL's real drivers. SDL's audio state belongs
// to the whole process, so every case runs in a child process of its own;
// SDL's disk driver records what would be heard into a file, faster than real
// time, and the child's stderr goes to a file to show that nothing is printed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <SDL2/SDL_mixer.h>

#include "sound/AudioLayer.h"
#include "sound/Music.h"

namespace {

// 0.1 s at 440 Hz, 0.1 s of silence, 0.1 s at 1320 Hz, 0.2 s of silence.
const std::string fixture = std::string(STAMPEDO_TEST_DIR) + "/sound/fixtures/tones.mp3";
const int rate = 44100;
const int fixtureSamples = 22050;
const int highToneOffset = 8820;
// An MP3 decoder that ignores the encoder's gapless information adds at most
// the encoder delay and padding, two frames of 1152 samples.
const int paddingAllowance = 2 * 1152;

std::string temporaryPath(const char* name)
{
    return testing::TempDir() + "stampedo-" + std::to_string(getpid()) + "-" + name;
}

// At most limit bytes from the start of the file.
std::string readFile(const std::string& path, size_t limit = 1 << 16, long from = 0)
{
    std::ifstream in(path, std::ios::binary);
    in.seekg(from);
    std::string bytes(limit, '\0');
    in.read(&bytes[0], static_cast<std::streamsize>(limit));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

long fileSize(const std::string& path)
{
    struct stat info { };
    return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : 0;
}

// Runs body in a child process with its stderr in a file; the child's failed
// expectations become its exit status. Returns what the child printed on stderr.
std::string runAlone(const std::function<void()>& body)
{
    std::string errors = temporaryPath("stderr.txt");
    fflush(stdout);
    fflush(stderr);
    pid_t child = fork();
    if (child == 0) {
        // A call that hangs (on a named pipe, say) fails the case instead.
        alarm(60);
        int file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, STDERR_FILENO);
        close(file);
        body();
        fflush(stdout);
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "the child died from signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's expectations failed (see above)";
    std::string printed = readFile(errors);
    unlink(errors.c_str());
    return printed;
}

void useDiskDriver(const std::string& recording)
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
}

// The game's music player started on the disk driver, playing `file`.
Music& playRecorded(const std::string& recording, const std::string& file)
{
    useDiskDriver(recording);
    Music& music = Music::instance();
    music.init();
    music.play(file.c_str());
    return music;
}

const long recordingBytes = 4 * 1024 * 1024;

// Lets the disk driver record until the file holds `bytes`, for at most 30 s.
void recordUntil(const std::string& recording, long bytes)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (fileSize(recording) < bytes && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Lets the disk driver record until the file holds from + recordingBytes, then
// closes the output: with no delay the driver would fill the disk within minutes.
void recordEnough(const std::string& recording, long from = 0)
{
    recordUntil(recording, from + recordingBytes);
    Mix_CloseAudio();
    EXPECT_GE(fileSize(recording), from + recordingBytes) << "the disk driver recorded too little";
}

// The 16-bit little-endian sample at byte `at` of a recording.
int sampleAt(const std::string& bytes, size_t at)
{
    return static_cast<int16_t>(static_cast<uint8_t>(bytes[at])
                                | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

// The left channel of the first recordingBytes of a recording in 16-bit
// stereo at 44100 Hz.
std::vector<int> leftChannel(const std::string& recording, long from = 0)
{
    std::string bytes = readFile(recording, recordingBytes, from);
    std::vector<int> left;
    for (size_t at = 0; at + 4 <= bytes.size(); at += 4) {
        left.push_back(sampleAt(bytes, at));
    }
    return left;
}

// A little before the first sound in a recording, in bytes from its start,
// so that the sound follows some silence.
long soundStart(const std::string& recording)
{
    std::string bytes = readFile(recording, static_cast<size_t>(fileSize(recording)));
    size_t at = 0;
    while (at + 2 <= bytes.size() && bytes[at] == 0 && bytes[at + 1] == 0) {
        at += 2;
    }
    long frame = static_cast<long>(at / 4);
    return std::max(0L, frame - 4000) * 4;
}

struct Tone {
    size_t start;  // sample where the tone sets in after silence
    double hertz;  // from its zero crossings over 50 ms
};

std::vector<Tone> findTones(const std::vector<int>& samples)
{
    const int loud = 3000;
    const int silenceBefore = 2000;
    const size_t window = rate / 20;
    std::vector<Tone> tones;
    int quiet = silenceBefore;
    for (size_t i = 0; i + window + 500 < samples.size(); ++i) {
        if (std::abs(samples[i]) <= loud) {
            ++quiet;
            continue;
        }
        if (quiet >= silenceBefore) {
            int crossings = 0;
            for (size_t j = i + 200; j < i + 200 + window; ++j) {
                crossings += (samples[j] < 0) != (samples[j + 1] < 0) ? 1 : 0;
            }
            tones.push_back({i, crossings / 2.0 / 0.05});
        }
        quiet = 0;
    }
    return tones;
}

TEST(Music, PlaysTheFileOverAndOverAtItsLength)
{
    std::string recording = temporaryPath("loop.raw");
    std::string printed = runAlone([&] {
        Music& music = playRecorded(recording, fixture);
        EXPECT_NE(music.stream, 0u);
        // Some 24 s of sound after the silence recorded before the play
        // began, however long that was: well over six loops.
        recordEnough(recording, fileSize(recording));
    });
    EXPECT_EQ(printed, "");

    std::vector<Tone> tones = findTones(leftChannel(recording, soundStart(recording)));
    unlink(recording.c_str());
    ASSERT_GE(tones.size(), 12u);
    for (size_t i = 0; i < 12; ++i) {
        SCOPED_TRACE("tone " + std::to_string(i));
        bool low = i % 2 == 0;
        EXPECT_NEAR(tones[i].hertz, low ? 440 : 1320, 25);
        if (!low) {
            EXPECT_NEAR(static_cast<double>(tones[i].start - tones[i - 1].start), highToneOffset,
                        30);
        }
    }
    // The loop length is the fixture's, the same every time round.
    size_t period = tones[2].start - tones[0].start;
    EXPECT_GE(period, static_cast<size_t>(fixtureSamples));
    EXPECT_LE(period, static_cast<size_t>(fixtureSamples + paddingAllowance));
    for (size_t i = 4; i < 12; i += 2) {
        EXPECT_NEAR(static_cast<double>(tones[i].start - tones[i - 2].start),
                    static_cast<double>(period), 2);
    }
}

TEST(Music, AMissingFileGivesSilenceAndNoMessage)
{
    std::string recording = temporaryPath("missing.raw");
    std::string printed = runAlone([&] {
        Music& music = playRecorded(recording, "./audio/no-such-music.mp3");
        EXPECT_EQ(music.stream, 0u);
        recordEnough(recording);
        std::vector<int> samples = leftChannel(recording);
        for (size_t i = 0; i < samples.size(); ++i) {
            ASSERT_EQ(samples[i], 0) << "sound at sample " << i;
        }
    });
    EXPECT_EQ(printed, "");
    unlink(recording.c_str());
}

TEST(Music, PlayingAgainFreesTheFirstStreamAndCtrlCStillWorks)
{
    std::string recording = temporaryPath("twice.raw");
    std::string printed = runAlone([&] {
        Music& music = playRecorded(recording, fixture);
        uint32_t first = music.stream;
        music.play(fixture.c_str());
        uint32_t second = music.stream;
        EXPECT_NE(first, 0u);
        EXPECT_NE(second, 0u);
        EXPECT_NE(second, first);
        EXPECT_FALSE(BASS_ChannelPlay(first, false)) << "the first stream is still there";
        EXPECT_FALSE(BASS_StreamFree(first));
        EXPECT_TRUE(BASS_ChannelPlay(second, false));
        EXPECT_FALSE(BASS_ChannelPlay(0, false));
        EXPECT_FALSE(BASS_StreamFree(0));
        EXPECT_EQ(music.stream, second);
        // Ctrl-C still ends the game: SDL has not taken the signal over.
        struct sigaction interrupt { };
        sigaction(SIGINT, nullptr, &interrupt);
        EXPECT_EQ(interrupt.sa_handler, SIG_DFL);
        Mix_CloseAudio();
    });
    EXPECT_EQ(printed, "");
    unlink(recording.c_str());
}

// A music file in every shape that cannot be played as it is: each gives
// silence or plays what can be played, loops, and prints nothing.
struct DamagedCase {
    const char* name;
    std::function<void(const std::string& path)> make;
    bool sounds;  // whether the tune is heard, round after round
};

std::vector<unsigned char> tuneBytes()
{
    std::string bytes = readFile(fixture);
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// With sounds, the half-second tune looped: every half second from the first
// sound on holds some of its tones. Else silence throughout.
void expectHeard(const std::vector<int>& samples, bool sounds)
{
    if (!sounds) {
        size_t sounding = 0;
        for (int sample : samples) {
            sounding += sample != 0 ? 1 : 0;
        }
        EXPECT_EQ(sounding, 0u) << "samples that are not silence";
        return;
    }
    const size_t half = rate / 2;
    size_t first = 0;
    while (first < samples.size() && std::abs(samples[first]) < 3000) {
        ++first;
    }
    ASSERT_LT(first + 40 * half, samples.size()) << "too little sound";
    for (size_t from = first; from + half <= samples.size(); from += half) {
        int loudest = 0;
        for (size_t i = from; i < from + half; ++i) {
            loudest = std::max(loudest, std::abs(samples[i]));
        }
        ASSERT_GT(loudest, 3000) << "silence at sample " << from;
    }
}

TEST(Music, DamagedFilesPlayWhatTheyCanAndPrintNothing)
{
    const DamagedCase cases[] = {
        {"a named pipe", [](const std::string& path) { mkfifo(path.c_str(), 0600); }, false},
        {"a directory", [](const std::string& path) { mkdir(path.c_str(), 0700); }, false},
        {"a link to an endless device",
         [](const std::string& path) { EXPECT_EQ(symlink("/dev/zero", path.c_str()), 0); }, false},
        {"a link to the tune",
         [](const std::string& path) { EXPECT_EQ(symlink(fixture.c_str(), path.c_str()), 0); },
         true},
        {"random bytes",
         [](const std::string& path) {
             std::vector<unsigned char> bytes(tuneBytes().size());
             unsigned int seed = 7;
             for (unsigned char& byte : bytes) {
                 byte = static_cast<unsigned char>(rand_r(&seed));
             }
             writeBytes(path, bytes);
         },
         false},
        {"zeros",
         [](const std::string& path) { writeBytes(path, std::vector<unsigned char>(65536 * 2)); },
         false},
        {"the first half of the tune",
         [](const std::string& path) {
             std::vector<unsigned char> bytes = tuneBytes();
             bytes.resize(bytes.size() / 2);
             writeBytes(path, bytes);
         },
         true},
        {"junk in the middle of the tune",
         [](const std::string& path) {
             std::vector<unsigned char> bytes = tuneBytes();
             unsigned int seed = 11;
             for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 1500; ++i) {
                 bytes[i] = static_cast<unsigned char>(rand_r(&seed));
             }
             writeBytes(path, bytes);
         },
         true},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = temporaryPath("damaged.mp3");
        std::string recording = temporaryPath("damaged.raw");
        c.make(file);
        std::string printed = runAlone([&] {
            Music& music = playRecorded(recording, file);
            EXPECT_EQ(music.stream != 0, c.sounds);
            // On a busy machine the driver may record a lot of silence before
            // the play: what counts is the 24 s from here, through the damage
            // and round the loop dozens of times.
            long from = fileSize(recording) / 4 * 4;
            recordEnough(recording, from);
            expectHeard(leftChannel(recording, from), c.sounds);
        });
        EXPECT_EQ(printed, "");
        unlink(recording.c_str());
        rmdir(file.c_str());
        unlink(file.c_str());
    }
}

struct DeviceCase {
    const char* name;
    const char* driver;  // SDL_AUDIODRIVER; null leaves SDL to pick
    const char* device;  // AUDIODEV; null for the driver's default
    bool surelyAbsent;   // whether no output can be opened on any machine
};

TEST(Music, WithoutAnOutputTheGameGoesOnInSilenceAndSaysSoOnce)
{
    const DeviceCase cases[] = {
        {"unknown driver", "no-such-driver", nullptr, true},
        {"sound card that is not there", "alsa", "hw:99", true},
        {"whatever this machine has", nullptr, nullptr, false},
    };
    const std::string told = "stampedo: no sound: the audio output cannot be opened (";
    for (const DeviceCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string printed = runAlone([&] {
            if (c.driver != nullptr) {
                setenv("SDL_AUDIODRIVER", c.driver, 1);
            } else {
                unsetenv("SDL_AUDIODRIVER");
            }
            if (c.device != nullptr) {
                setenv("AUDIODEV", c.device, 1);
            }
            Music& music = Music::instance();
            music.init();
            music.play(fixture.c_str());
            if (c.surelyAbsent) {
                EXPECT_EQ(music.stream, 0u);
            }
        });
        // One line of the game's own, with the cause; nothing of ALSA's.
        if (c.surelyAbsent || !printed.empty()) {
            EXPECT_EQ(0u, printed.find(told)) << printed;
            EXPECT_EQ(printed.find('\n'), printed.size() - 1) << printed;
            EXPECT_GT(printed.size(), told.size() + 20) << "a cause in words: " << printed;
        }
    }
}

// Both channels of a whole recording, sample frame after sample frame.
std::vector<int> bothChannels(const std::string& recording)
{
    std::string bytes = readFile(recording, static_cast<size_t>(fileSize(recording)));
    std::vector<int> samples;
    for (size_t at = 0; at + 2 <= bytes.size(); at += 2) {
        samples.push_back(sampleAt(bytes, at));
    }
    return samples;
}

// The largest step from one sample to the next of the same channel, over
// the sample frames [from, to).
int largestStep(const std::vector<int>& samples, size_t from, size_t to)
{
    int largest = 0;
    for (size_t frame = from + 1; frame < to && 2 * frame + 1 < samples.size(); ++frame) {
        for (size_t c = 0; c < 2; ++c) {
            largest =
                std::max(largest, std::abs(samples[2 * frame + c] - samples[2 * frame - 2 + c]));
        }
    }
    return largest;
}

// The root mean square of both channels over the sample frames [from, to).
double loudness(const std::vector<int>& samples, size_t from, size_t to)
{
    double sum = 0;
    for (size_t i = 2 * from; i < 2 * to; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return std::sqrt(sum / static_cast<double>(2 * (to - from)));
}

// The game's music muted and brought back while it plays: silent in between,
// and faded at both switches, so that no step from one sample to the next is
// larger than the music's own largest.
TEST(Music, MutingFadesTheMusicOutAndInWithoutAClick)
{
    const std::string music = std::string(STAMPEDO_DATA_DIR) + "/audio/backgroundmusic.mp3";
    const long stretch = 1024 * 1024;  // about 6 s of sound
    std::string recording = temporaryPath("mute.raw");
    std::string printed = runAlone([&] {
        Music& player = playRecorded(recording, music);
        ASSERT_NE(player.stream, 0u);
        recordUntil(recording, fileSize(recording) + stretch);
        player.setMuted(true);
        recordUntil(recording, fileSize(recording) + stretch);
        player.setMuted(false);
        recordUntil(recording, fileSize(recording) + stretch);
        Mix_CloseAudio();
    });
    EXPECT_EQ(printed, "");
    std::vector<int> samples = bothChannels(recording);
    unlink(recording.c_str());
    size_t frames = samples.size() / 2;
    ASSERT_GT(frames, static_cast<size_t>(3 * stretch / 4 - rate));

    // The driver wrote silence until the play began, as fast as it could: on
    // a busy machine that may be longer than the muted stretch. The muted
    // stretch is the longest run of silent frames after the music began.
    size_t musicStart = 0;
    while (musicStart < frames && samples[2 * musicStart] == 0
           && samples[2 * musicStart + 1] == 0) {
        ++musicStart;
    }
    size_t runStart = musicStart, bestStart = musicStart, bestLength = 0;
    for (size_t frame = musicStart; frame < frames; ++frame) {
        if (samples[2 * frame] != 0 || samples[2 * frame + 1] != 0) {
            runStart = frame + 1;
        } else if (frame + 1 - runStart > bestLength) {
            bestStart = runStart;
            bestLength = frame + 1 - runStart;
        }
    }
    size_t bestEnd = bestStart + bestLength;
    ASSERT_GT(bestLength, static_cast<size_t>(rate)) << "no second of silence while muted";
    ASSERT_GT(bestStart, musicStart + 2 * rate) << "the music played before the mute";
    ASSERT_LT(bestEnd + 2 * rate, frames) << "the music came back after it";

    // The music's own largest step, away from the switches; a fade of a few
    // milliseconds, a few hundred frames, on either side of the silence.
    const size_t fade = rate / 20;
    int music1 = largestStep(samples, bestStart - 2 * rate, bestStart - fade);
    int music2 = largestStep(samples, bestEnd + fade, bestEnd + 2 * rate);
    int own = std::max(music1, music2);
    EXPECT_LE(largestStep(samples, bestStart - fade, bestStart + 1), own);
    EXPECT_LE(largestStep(samples, bestEnd - 1, bestEnd + fade), own);
    // And it is a fade, not a cut: the last and the first 200 frames by the
    // silence are much quieter than the music a little way off.
    EXPECT_LT(loudness(samples, bestStart - 200, bestStart),
              0.5 * loudness(samples, bestStart - 2000, bestStart - 1000));
    EXPECT_LT(loudness(samples, bestEnd, bestEnd + 200),
              0.5 * loudness(samples, bestEnd + 1000, bestEnd + 2000));
}
}
