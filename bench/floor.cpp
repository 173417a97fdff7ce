// The least a Stampedo play frame can do, as the yardstick for the game's
// frame rate, start-up time and memory: the same window, one full-field
// textured quad and the same number of sprite quads from display lists, one
// swap per frame, frames back to back. Run it inside the game's data folder;
// it loads the field and one sprite picture from there. Escape quits.
//   floor [uncleared] [fullscreen]
// uncleared clears only the first frames and then, like the game in play,
// draws each frame over the last one; fullscreen asks for it as freeglut
// does (glutFullScreen) once the window is shown.
#include <GL/glut.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
// The game's play frame without a chain on the field: a stump, a body and
// four legs, each drawn as a textured square at the game's sizes.
struct Sprite {
    float x, y, width, height;
};
const Sprite sprites[] = {
    {-20, 30, 8, 8},                                                                // stump
    {-10, 18, 10, 10}, {-8.5f, 18, 10, 10}, {-3, 18, 10, 10}, {-1.5f, 18, 10, 10},  // legs
    {0, 24, 30, 15},                                                                // body
};

int fieldList = -1;
int spriteList = -1;
bool clearEveryFrame = true;
int framesDrawn = 0;

int nextPowerOfTwo(int n)
{
    int p = 1;
    while (p < n) {
        p *= 2;
    }
    return p;
}

// Decodes a PNG to RGBA and uploads it into the corner of a power-of-two
// texture, one level, no scaling: the cheapest way to get it on screen.
// Gives the texture name and the part of the texture the picture covers.
GLuint loadTexture(const char* path, float& sMax, float& tMax)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) {
        fprintf(stderr, "floor: cannot read %s (run me inside the data folder)\n", path);
        exit(1);
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        fprintf(stderr, "floor: cannot decode %s\n", path);
        exit(1);
    }
    int width = image.width;
    int height = image.height;
    int textureWidth = nextPowerOfTwo(width);
    int textureHeight = nextPowerOfTwo(height);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, textureWidth, textureHeight, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.data());
    sMax = static_cast<float>(width) / textureWidth;
    tMax = static_cast<float>(height) / textureHeight;
    return name;
}

int squareList(GLuint texture, float sMax, float tMax)
{
    int list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    glNormal3f(0, 0, 1);
    glTexCoord2f(0, tMax);
    glVertex2f(-0.5f, -0.5f);
    glTexCoord2f(sMax, tMax);
    glVertex2f(0.5f, -0.5f);
    glTexCoord2f(sMax, 0);
    glVertex2f(0.5f, 0.5f);
    glTexCoord2f(0, 0);
    glVertex2f(-0.5f, 0.5f);
    glEnd();
    glEndList();
    return list;
}

void drawSquare(int list, float x, float y, float width, float height)
{
    glPushMatrix();
    {
        glTranslatef(x, y, 0);
        glScalef(width, height, 0);
        glCallList(list);
    }
    glPopMatrix();
}

void onDisplay()
{
    // The game clears on its title frames; ten stand in for them.
    if (clearEveryFrame || framesDrawn++ < 10) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glLoadIdentity();
    glTranslatef(0, -37.5f, -37.5f);
    drawSquare(fieldList, 0, 37.5f, 100, 75);
    for (const Sprite& sprite : sprites) {
        drawSquare(spriteList, sprite.x, sprite.y, sprite.width, sprite.height);
    }
    glutSwapBuffers();
}

void onReshape(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(90.0, 800.0 / 600.0, 0.001, 200.0);
    glMatrixMode(GL_MODELVIEW);
}

void onIdle()
{
    glutPostRedisplay();
}

void onKey(unsigned char key, int, int)
{
    if (key == 27) {
        exit(0);
    }
}
}

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    bool fullscreen = false;
    for (int i = 1; i < argc; ++i) {
        clearEveryFrame = clearEveryFrame && std::string(argv[i]) != "uncleared";
        fullscreen = fullscreen || std::string(argv[i]) == "fullscreen";
    }
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(800, 600);
    glutCreateWindow("Stampedo floor");
    glutPositionWindow(100, 100);
    if (fullscreen) {
        glutFullScreen();
    }
    glutReshapeFunc(onReshape);
    glutDisplayFunc(onDisplay);
    glutIdleFunc(onIdle);
    glutKeyboardFunc(onKey);

    float sMax = 1;
    float tMax = 1;
    fieldList = squareList(loadTexture("./images/background.png", sMax, tMax), sMax, tMax);
    spriteList = squareList(loadTexture("./images/bull1.png", sMax, tMax), sMax, tMax);
    glClearColor(1, 1, 1, 1);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0);
    glColor4f(1, 1, 1, 1);

    glutMainLoop();
    return 0;
}
