/*
 * Recording text is written and read here. formatHeader and formatRecord write lines, and
 * checkRecording judges a text from outside: the size cap, then the header, the platform and every
 * record. RecordReader then walks the checked span without checking again. The shapes table serves
 * both ways: a kind indexes it for writing, and its names and ranges are matched for reading. Each
 * parser returns "" on success, else a one-line reason that quotes the file's words through shown.
 */
#include "app/Recording.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <vector>

#include "play/TimingSetting.h"

const char* const recordingMagic = "stampedo-recording";
const char* const desktopPlatform = "desktop";
const char* const pagePlatform = "page";
const char* const gameVersion = STAMPEDO_VERSION;

namespace {
// Inclusive bounds held in 64 bits, so the full int32 and uint32 ranges fit and a value is checked
// before it is narrowed.
struct Range {
    int64_t low;
    int64_t high;
};

const Range anyReading = {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
// X reports positions as 16-bit numbers, and off the window while a button is held.
const Range place = {-32768, 32767};
const Range button = {0, 254};
const Range key = {0, 255};
const Range side = {1, 16384};

// One kind of record as text: its name, how many numbers follow, and each number's allowed range;
// ranges past count stay zero and are never read.
struct Shape {
    const char* name;
    RecordKind kind;
    int count;  // numbers after the name
    Range ranges[3];
};

// Every kind of record, in RecordKind's order.
const Shape shapes[] = {
    {"clock", ClockRecord, 1, {anyReading}},
    {"frame", FrameRecord, 1, {anyReading}},
    {"move", MoveRecord, 2, {place, place}},
    {"drag", DragRecord, 2, {place, place}},
    {"press", PressRecord, 3, {button, place, place}},
    {"release", ReleaseRecord, 3, {button, place, place}},
    {"key", KeyRecord, 1, {key}},
    {"key-up", KeyUpRecord, 1, {key}},
    {"special", SpecialRecord, 1, {key}},
    {"special-up", SpecialUpRecord, 1, {key}},
    {"pause-key", PauseKeyRecord, 0, {}},
    {"hidden", HiddenRecord, 0, {}},
    {"size", SizeRecord, 2, {side, side}},
};

// Splits at every single space: "a  b" gives a, an empty word, b. An empty line gives one empty
// word, so found always has a first word for callers to read.
std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> found;
    size_t start = 0;
    while (true) {
        size_t space = line.find(' ', start);
        found.push_back(line.substr(start, space - start));
        if (space == std::string::npos) {
            return found;
        }
        start = space + 1;
    }
}

// A whole number written plainly (an optional minus, digits), inside range.
bool readNumber(const std::string& word, Range range, int64_t& value)
{
    // digits is where the digits start, 1 after a minus. A word with no digits, or with more than
    // ten, is refused, which keeps strtoll well inside int64_t.
    size_t digits = word.size() > 0 && word[0] == '-' ? 1 : 0;
    if (word.size() == digits || word.size() > digits + 10) {
        return false;
    }
    for (size_t i = digits; i < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9') {
            return false;
        }
    }
    // Only the range decides now: "007" reads 7, "-0" reads 0, and a plus sign was already refused
    // as a non-digit.
    value = std::strtoll(word.c_str(), nullptr, 10);
    return range.low <= value && value <= range.high;
}

// A word of the file as a message quotes it: on one line, and short.
std::string shown(const std::string& word)
{
    // A 25-letter word shows its first 20 then ...; control characters and DEL become ?, so a
    // message stays on one line.
    std::string text = word.substr(0, 20);
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < ' ' || c == 127) {
            c = '?';
        }
    }
    return "\"" + text + (word.size() > 20 ? "...\"" : "\"");
}

std::string rangeText(Range range)
{
    return std::to_string(range.low) + " to " + std::to_string(range.high);
}

// "" when word is "name=value" with that name; value is then set.
std::string readField(const std::string& word, const char* name, std::string& value)
{
    // Only the prefix is matched, so "seed=" alone gives an empty value, which the caller's number
    // check then refuses.
    std::string prefix = std::string(name) + "=";
    if (word.compare(0, prefix.size(), prefix) != 0) {
        return std::string("the first line has no ") + name + " where it should";
    }
    value = word.substr(prefix.size());
    return "";
}

bool readSize(const std::string& text, int& width, int& height)
{
    // Splits at the first x: "800x600" gives 800 and 600. "800x" and "800x600x2" fail, as their
    // second part is empty or not all digits. On failure width and height are left alone.
    size_t times = text.find('x');
    int64_t w = 0;
    int64_t h = 0;
    if (times == std::string::npos || !readNumber(text.substr(0, times), side, w)
        || !readNumber(text.substr(times + 1), side, h)) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// "" when the first line is a header of this format; else why not.
std::string parseHeader(const std::string& line, RecordingHeader& header)
{
    std::vector<std::string> found = words(line);
    // The magic and format are judged before the word count. Any other file, or another format
    // whatever its fields, gets its own message.
    if (found[0] != recordingMagic) {
        return "not a recording of this game's";
    }
    std::string value;
    if (found.size() < 2 || !readField(found[1], "format", value).empty()) {
        return "not a recording of this game's";
    }
    int64_t format = 0;
    if (!readNumber(value, {0, 999999}, format)) {
        return "not a recording of this game's";
    }
    if (format != recordingFormat) {
        return "a recording in format " + value + "; this game plays format "
               + std::to_string(recordingFormat);
    }
    // Eight words: the magic, the format and the six fields below, each at its fixed place.
    if (found.size() != 8) {
        return "the first line has " + std::to_string(found.size()) + " words, not 8";
    }
    const char* names[] = {"platform", "version", "seed", "timing", "music", "size"};
    std::string values[6];
    for (int i = 0; i < 6; ++i) {
        std::string problem = readField(found[i + 2], names[i], values[i]);
        if (!problem.empty()) {
            return problem;
        }
    }
    header.platform = values[0];
    header.version = values[1];
    if (header.platform != desktopPlatform && header.platform != pagePlatform) {
        return "recorded on " + shown(header.platform) + ", neither desktop nor page";
    }
    if (header.version.empty()) {
        return "the first line names no version";
    }
    int64_t seed = 0;
    if (!readNumber(values[2], {0, std::numeric_limits<uint32_t>::max()}, seed)) {
        return "the seed is 0 to 4294967295, not " + shown(values[2]);
    }
    header.seed = static_cast<uint32_t>(seed);
    // A result below zero means no timing has that name.
    header.timing = findTiming(values[3]);
    if (header.timing < 0) {
        return "the timing is one of " + timingNames() + ", not " + shown(values[3]);
    }
    if (values[4] != "on" && values[4] != "off") {
        return "music is on or off, not " + shown(values[4]);
    }
    header.music = values[4] == "on";
    if (!readSize(values[5], header.width, header.height)) {
        return "the size is WIDTHxHEIGHT, each " + rangeText(side) + ", not " + shown(values[5]);
    }
    return "";
}
}

std::string formatHeader(const RecordingHeader& header)
{
    // Fields in parseHeader's order, so a written header reads back the same; header.timing must
    // index timingSettings.
    return std::string(recordingMagic) + " format=" + std::to_string(recordingFormat) + " platform="
           + header.platform + " version=" + header.version + " seed=" + std::to_string(header.seed)
           + " timing=" + timingSettings[header.timing].name
           + " music=" + (header.music ? "on" : "off") + " size=" + std::to_string(header.width)
           + "x" + std::to_string(header.height) + "\n";
}

std::string formatRecord(const Record& record)
{
    // shapes is indexed by kind, which is why its rows follow RecordKind's order. Only count
    // numbers are written, so {MoveRecord, 3, 4, 9} gives "move 3 4".
    const Shape& shape = shapes[record.kind];
    std::string line = shape.name;
    const int32_t numbers[3] = {record.a, record.b, record.c};
    for (int i = 0; i < shape.count; ++i) {
        line += " " + std::to_string(numbers[i]);
    }
    return line + "\n";
}

std::string parseRecord(const std::string& line, Record& record)
{
    // The name picks the shape, then exactly count numbers must follow, each in range. "press 0 10
    // 20" gives a=0, b=10, c=20, while "press 0 10" is refused as taking 3 numbers. record is set
    // only on success.
    std::vector<std::string> found = words(line);
    for (const Shape& shape : shapes) {
        if (found[0] != shape.name) {
            continue;
        }
        if (static_cast<int>(found.size()) != shape.count + 1) {
            return std::string("\"") + shape.name + "\" takes " + std::to_string(shape.count)
                   + " numbers";
        }
        int64_t numbers[3] = {0, 0, 0};
        for (int i = 0; i < shape.count; ++i) {
            if (!readNumber(found[i + 1], shape.ranges[i], numbers[i])) {
                return shown(found[i + 1]) + " is not " + rangeText(shape.ranges[i]);
            }
        }
        record.kind = shape.kind;
        record.a = static_cast<int32_t>(numbers[0]);
        record.b = static_cast<int32_t>(numbers[1]);
        record.c = static_cast<int32_t>(numbers[2]);
        return "";
    }
    return "no record is called " + shown(found[0]);
}

RecordingCheck checkRecording(const std::string& text, const char* platform)
{
    RecordingCheck check;
    // The cap is checked before anything else is read; >> 20 turns its bytes into MiB for the
    // message.
    if (text.size() > recordingSizeCap) {
        check.refusal = "larger than " + std::to_string(recordingSizeCap >> 20) + " MiB";
        return check;
    }
    size_t firstEnd = text.find('\n');
    // With no newline, a text starting with the magic word lost its end in the header; anything
    // else is another file.
    if (firstEnd == std::string::npos) {
        check.refusal = text.compare(0, 18, recordingMagic) == 0 ? "cut short in its first line"
                                                                 : "not a recording of this game's";
        return check;
    }
    check.refusal = parseHeader(text.substr(0, firstEnd), check.header);
    if (!check.refusal.empty()) {
        return check;
    }
    // Each platform refuses the other's recording, saying where it plays back.
    if (check.header.platform != platform) {
        check.refusal = check.header.platform == pagePlatform
                            ? "recorded in the browser: it plays back in the browser's page"
                            : "recorded by the desktop game: it plays back there";
        return check;
    }
    check.recordsFrom = firstEnd + 1;
    // A recording whose writer stopped mid-line ends with the last whole one.
    check.recordsTo = text.rfind('\n') + 1;
    size_t at = check.recordsFrom;
    for (int number = 2; at < check.recordsTo; ++number) {
        size_t end = text.find('\n', at);
        Record record;
        std::string problem = parseRecord(text.substr(at, end - at), record);
        if (!problem.empty()) {
            check.refusal = "line " + std::to_string(number) + ": " + problem;
            return check;
        }
        at = end + 1;
    }
    return check;
}

Record RecordReader::peek() const
{
    Record record;
    size_t lineEnd = text->find('\n', at);
    // The result is ignored: the reader walks only a span checkRecording has passed, where every
    // line parses.
    parseRecord(text->substr(at, lineEnd - at), record);
    return record;
}

Record RecordReader::next()
{
    Record record = peek();
    at = text->find('\n', at) + 1;
    return record;
}
