/*
 * Forwards GLUT mouse callbacks to the Mouse singleton and maps keys to game actions. Motion goes
 * to the same handler whether or not a button is held.
 */
#include "input/InputHandlers.h"

#include <GL/glut.h>

#include <cstdlib>

#include "app/PlayerChoices.h"
#include "app/WindowMode.h"
#include "input/Mouse.h"

namespace {
const unsigned char escapeKey = 27;
const unsigned char enterKey = 13;
}

void onMouseButton(int button, int state, int x, int y)
{
    Mouse::instance().onButton(button, state, x, y);
}

void onMouseMotion(int x, int y)
{
    Mouse::instance().onMotion(x, y);
}

void onPassiveMotion(int x, int y)
{
    Mouse::instance().onMotion(x, y);
}

void onKey(unsigned char key, int, int)
{
    switch (key) {
    case escapeKey:
        // exit does not return, so this case needs no break.
        exit(0);
    case 'p':
    case 'P':
        togglePause();
        break;
    case 'm':
    case 'M':
        toggleMusic();
        break;
    case 't':
    case 'T':
        nextTiming();
        break;
    default:
        break;
    }
    // Checked after the switch because Enter has no case there. glutGetModifiers is only valid
    // inside an input callback like this one.
    if (key == enterKey && (glutGetModifiers() & GLUT_ACTIVE_ALT) != 0) {
        toggleFullscreen();
    }
}

void onSpecialKey(int key, int, int)
{
    if (key == GLUT_KEY_F11) {
        toggleFullscreen();
    }
}

void onOtherKey(unsigned char, int, int)
{ }

void onOtherKey(int, int, int)
{ }
