#include "app/GameState.h"

#include <GL/gl.h>

#include <cstdlib>

int GameState = Title;
int32_t ropedCount = 0;

bool switchScreenOnPress()
{
    if (GameState == Title) {
        GameState = Instructions;
        return true;
    }
    if (GameState == Instructions) {
        GameState = Playing;
        // Play does not clear between frames, so start it from a clean slate.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return true;
    }
    return false;
}

void checkGameOverClick()
{
    if (GameState == GameOver) {
        exit(0);
    }
}
