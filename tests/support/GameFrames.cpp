#include "support/GameFrames.h"

#include <GL/glut.h>

#include "app/Game.h"

void displayFrames(int count)
{
    for (int i = 0; i < count; ++i) {
        int start = glutGet(GLUT_ELAPSED_TIME);
        while (glutGet(GLUT_ELAPSED_TIME) < start + 2) {
        }
        Game::instance().display();
    }
}
