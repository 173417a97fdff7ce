#include "input/LiveInput.h"

#include <GL/glut.h>

#include "app/Handlers.h"
#include "app/PlayerChoices.h"
#include "app/Recorder.h"
#include "app/Replayer.h"
#include "gfx/Camera.h"
#include "input/InputHandlers.h"

namespace {
const unsigned char escapeKey = 27;

// Whether live input reaches the game: always, but in a replay. A recording
// writes it down first.
bool takes(const Record& record)
{
    if (replayer.on) {
        return false;
    }
    if (recorder.on()) {
        recorder.write(record);
    }
    return true;
}
}

void liveMotion(int x, int y)
{
    if (takes({DragRecord, x, y, 0})) {
        onMouseMotion(x, y);
    }
}

void livePassiveMotion(int x, int y)
{
    if (takes({MoveRecord, x, y, 0})) {
        onPassiveMotion(x, y);
    }
}

void liveMouseButton(int button, int state, int x, int y)
{
    if (takes({state == GLUT_DOWN ? PressRecord : ReleaseRecord, button, x, y})) {
        onMouseButton(button, state, x, y);
    }
}

void liveKey(unsigned char key, int x, int y)
{
    // Escape stops a replay as it ends a game.
    if (takes({KeyRecord, key, 0, 0}) || key == escapeKey) {
        onKey(key, x, y);
    }
}

void liveKeyUp(unsigned char key, int x, int y)
{
    if (takes({KeyUpRecord, key, 0, 0})) {
        onOtherKey(key, x, y);
    }
}

void liveSpecialKey(int key, int x, int y)
{
    if (takes({SpecialRecord, key, 0, 0})) {
        onSpecialKey(key, x, y);
    }
}

void liveSpecialKeyUp(int key, int x, int y)
{
    if (takes({SpecialUpRecord, key, 0, 0})) {
        onOtherKey(key, x, y);
    }
}

void liveReshape(int width, int height)
{
    // In a replay too: the window shows the replay at its own size, while
    // the game reads the pointer as the recorded window did.
    onReshape(width, height);
    const Camera& camera = Camera::instance();
    recorder.size(camera.windowWidth, camera.windowHeight);
}

void livePauseKey()
{
    if (takes({PauseKeyRecord, 0, 0, 0})) {
        togglePause();
    }
}

void liveOutOfSight()
{
    if (takes({HiddenRecord, 0, 0, 0})) {
        pauseOutOfSight();
    }
}
