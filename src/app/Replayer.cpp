/*
 * Replay runs off one checked recording held in text, and reader is the single cursor every step
 * moves. load checks and keeps the text, and begin puts the header's choices in place before
 * start-up. deliverInput hands each frame's records to the live input handlers, takeReading
 * answers the clock, and waitBeforeFrame paces frames against the real clock.
 */
#include "app/Replayer.h"

#include <GL/glut.h>

#include <cstdlib>
#include <utility>

#include "app/PlayerChoices.h"
#include "app/Settings.h"
#include "gfx/Camera.h"
#include "input/InputHandlers.h"
#include "play/TimingSetting.h"
#include "sound/Music.h"

Replayer replayer;

namespace {
const unsigned char enterKey = 13;
}

std::string Replayer::load(std::string recordingText, const char* platform, std::string& note)
{
    RecordingCheck check = checkRecording(recordingText, platform);
    // On a refusal nothing is kept, note is untouched and on stays false.
    if (!check.refusal.empty()) {
        return check.refusal;
    }
    note.clear();
    if (check.header.version != gameVersion) {
        note = "recorded by stampedo " + check.header.version + ", played by " + gameVersion
               + ": its game may go otherwise";
    }
    on = true;
    header = check.header;
    text = std::move(recordingText);
    // reader points at the member text, filled just before, not at the argument.
    reader.text = &text;
    reader.at = check.recordsFrom;
    reader.end = check.recordsTo;
    return "";
}

void Replayer::begin()
{
    timingChoice = header.timing;
    settings.music = header.music;
    Music::instance().muted = !header.music;
    // Pointer positions are read against the recorded drawable size, whatever the real window is.
    Camera::instance().fixPointerView(header.width, header.height);
}

int32_t Replayer::takeReading(bool frame)
{
    RecordKind wanted = frame ? FrameRecord : ClockRecord;
    // A reading the game does not ask for (another version's recording) is
    // passed over; one asked for that is not there leaves the clock standing.
    while (frame && !reader.atEnd() && reader.peek().kind == ClockRecord) {
        reader.next();
    }
    // With "clock 5" then "frame 40" next, a frame's reading skips to 40, while a reading outside
    // a frame takes 5. Before a move record neither is taken, and lastReading, 0 at first, comes
    // back.
    if (!reader.atEnd() && reader.peek().kind == wanted) {
        lastReading = reader.next().a;
    }
    return lastReading;
}

void Replayer::deliverInput()
{
    // A frame record is left for the coming frame's tick; once no records are left, the program
    // ends here after the last frame's input.
    while (!reader.atEnd()) {
        if (reader.peek().kind == FrameRecord) {
            return;
        }
        deliver(reader.next());
    }
    exit(0);
}

void Replayer::deliver(const Record& record)
{
    switch (record.kind) {
    case MoveRecord:
        onPassiveMotion(record.a, record.b);
        break;
    case DragRecord:
        onMouseMotion(record.a, record.b);
        break;
    case PressRecord:
    case ReleaseRecord:
        // a is the button; b and c are the position.
        onMouseButton(record.a, record.kind == PressRecord ? GLUT_DOWN : GLUT_UP, record.b,
                      record.c);
        break;
    case KeyRecord:
        // Alt+Enter and F11 only change how the window is shown: the sizes
        // they led to are in the recording.
        if (record.a != enterKey) {
            onKey(static_cast<unsigned char>(record.a), 0, 0);
        }
        break;
    case KeyUpRecord:
        onOtherKey(static_cast<unsigned char>(record.a), 0, 0);
        break;
    case SpecialRecord:
        if (record.a != GLUT_KEY_F11) {
            onSpecialKey(record.a, 0, 0);
        }
        break;
    case SpecialUpRecord:
        onOtherKey(static_cast<int>(record.a), 0, 0);
        break;
    case PauseKeyRecord:
        togglePause();
        break;
    case HiddenRecord:
        pauseOutOfSight();
        break;
    case SizeRecord:
        Camera::instance().fixPointerView(record.a, record.b);
        break;
    case ClockRecord:
    case FrameRecord:
        // A reading the game did not take: another version's recording.
        break;
    }
}

bool Replayer::nextFrameReading(int32_t& reading) const
{
    // A copy of the cursor, so looking ahead moves nothing.
    RecordReader ahead = reader;
    while (!ahead.atEnd()) {
        Record record = ahead.next();
        if (record.kind == FrameRecord) {
            reading = record.a;
            return true;
        }
    }
    return false;
}

int Replayer::waitBeforeFrame()
{
    int32_t reading = 0;
    if (fast || !nextFrameReading(reading)) {
        return 0;
    }
    int64_t now = glutGet(GLUT_ELAPSED_TIME);
    // Pacing anchors on the first frame it sees, which is due at once; each later frame is due
    // when as much real time has passed as recorded time.
    if (!paced) {
        paced = true;
        realStart = now;
        recordedStart = reading;
    }
    // Anchored at reading 1000 and real 5000, a frame read 1040 at real 5030 waits 10 ms; a late
    // frame gets 0 and runs at once.
    int64_t due = (reading - recordedStart) - (now - realStart);
    return due > 0 ? static_cast<int>(due) : 0;
}
