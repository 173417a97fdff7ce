/* Preloaded into the real game by the end-to-end scenarios that must know
 * what it draws into, which no screenshot shows when the window is not on
 * the screen (a window manager has not mapped it yet) or is larger than the
 * screen: wraps glClear and glXSwapBuffers, the first and last GL calls of a
 * frame, and appends to the file $STAMPEDO_DRAW_WATCH a line "clear W H" or
 * "swap W H", W x H being the size of the window drawn into as the X server
 * has it, whenever that line differs from the last one written. */
#define _GNU_SOURCE
#include <GL/glx.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int outFd = -1;
static char lastLine[64];

__attribute__((constructor)) static void start(void)
{
    const char* out = getenv("STAMPEDO_DRAW_WATCH");
    if (out != NULL) {
        outFd = open(out, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }
}

static void note(const char* what)
{
    Display* display = glXGetCurrentDisplay();
    GLXDrawable drawable = glXGetCurrentDrawable();
    Window root;
    int x, y;
    unsigned int width = 0, height = 0, border, depth;
    char line[64];
    if (outFd < 0 || display == NULL || drawable == 0
        || !XGetGeometry(display, drawable, &root, &x, &y, &width, &height, &border, &depth)) {
        return;
    }
    snprintf(line, sizeof line, "%s %u %u\n", what, width, height);
    if (strcmp(line, lastLine) != 0) {
        strcpy(lastLine, line);
        if (write(outFd, line, strlen(line)) < 0) {
            outFd = -1;
        }
    }
}

void glClear(GLbitfield mask)
{
    static void (*realClear)(GLbitfield);
    if (realClear == NULL) {
        realClear = (void (*)(GLbitfield))dlsym(RTLD_NEXT, "glClear");
    }
    note("clear");
    realClear(mask);
}

void glXSwapBuffers(Display* display, GLXDrawable drawable)
{
    static void (*realSwap)(Display*, GLXDrawable);
    if (realSwap == NULL) {
        realSwap = (void (*)(Display*, GLXDrawable))dlsym(RTLD_NEXT, "glXSwapBuffers");
    }
    realSwap(display, drawable);
    note("swap");
}
