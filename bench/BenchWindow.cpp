#include "BenchWindow.h"

#include <GL/glut.h>

#include "gfx/Camera.h"

namespace {
void onReshape(int width, int height)
{
    Camera::instance().reshape(width, height);
}

// Frames are drawn by the benchmark itself, not by GLUT's loop.
void ignoreDisplay()
{ }
}

void openBenchWindow(int& argc, char** argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(800, 600);
    glutCreateWindow("Stampedo");
    glutPositionWindow(100, 100);
    glutReshapeFunc(onReshape);
    glutDisplayFunc(ignoreDisplay);
}
