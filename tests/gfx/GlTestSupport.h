// Helpers for the picture tests that draw: a frame in the drawing state the
// game sets at start-up, and moving into a directory of pictures.
#pragma once

#include <GL/gl.h>

#include <string>
#include <vector>

#include "support/Pixels.h"
#include "support/Textures.h"
#include "support/WorldPixels.h"

// The game's start-up drawing state, opaque textured drawing in white, the
// camera's view loaded, and the back buffer cleared to the given colour.
void startGameFrame(float red, float green, float blue);

// Draws a list under translate(x, y) and scale(w, h), as the play objects do.
void drawListAt(int list, double x, double y, double width, double height);

// The texture a display list binds, found by running it.
int textureBoundBy(int list);

// Switches the working directory for the life of the object.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::string& path);
    ~WorkingDirectory();
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::string previous;
};
