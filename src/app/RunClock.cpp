/*
 * Readings and the seed come from three sources. A replay answers both from the recording, and a
 * recording run writes each GLUT reading as a frame or clock record by frameUnderway. A live run
 * reads only GLUT and the wall clock.
 */
#include "app/RunClock.h"

#include <GL/glut.h>

#include <ctime>

#include "app/Recorder.h"
#include "app/Replayer.h"

bool frameUnderway = false;

namespace {
bool seedFixed = false;
uint32_t fixedSeed = 0;
}

int32_t readGameClock()
{
    if (replayer.on) {
        return replayer.takeReading(frameUnderway);
    }
    int32_t now = glutGet(GLUT_ELAPSED_TIME);
    if (recorder.on()) {
        recorder.write({frameUnderway ? FrameRecord : ClockRecord, now, 0, 0});
    }
    return now;
}

unsigned gameSeed()
{
    if (replayer.on) {
        return replayer.header.seed;
    }
    return seedFixed ? fixedSeed : static_cast<unsigned>(time(nullptr));
}

void fixSeed(uint32_t seed)
{
    seedFixed = true;
    fixedSeed = seed;
}
