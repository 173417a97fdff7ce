// How the 2-D world is seen: the window size the game holds (800 x 600, or a
// multiple of it on a dense screen), the fixed perspective projection and the
// translation that puts the world plane in front of the eye. The visible
// field is always x -50..50, y 0..75, drawn in the view rectangle: the whole
// window at its held size, the largest centred 4:3 part of any other drawable
// the game is allowed to fill (fullscreen, the browser's canvas).
// The GL side (reshape, drawBars, applyView) is in gfx/CameraDrawing.cpp.
#pragma once

#include "gfx/ViewRect.h"

struct Vector3 {
    double x;
    double y;
    double z;
};

class Camera {
public:
    static Camera& instance();

    void reshape(int width, int height);  // GLUT's reshape, forwarded
    void applyView();                     // once per frame of play, before drawing the world
    double viewHalfHeight() const;        // half the height of the visible world plane

    // The size the window is held at: any other is asked back to it unless
    // fitAnySize is set. Also sets the mapping for that size.
    void holdSize(int width, int height);

    // Paints the bars round the view rectangle; nothing when there are none.
    // Once a frame, before the frame draws.
    void drawBars() const;

    // Window pixel (origin top-left, y down) to world units, through the
    // pointer's view rectangle (the point is expected clamped onto it).
    void windowToWorld(double px, double py, float& worldX, float& worldY) const;

    // A replay: from now on the pointer's pixels are those of a window of
    // this size, whatever the window's own size is.
    void fixPointerView(int width, int height);

    // The mapping is defined before the first reshape is accepted.
    int windowWidth = 800;
    int windowHeight = 600;
    ViewRect view;
    // What the pointer's pixels are read through: the view, except in a
    // replay, where it is the recorded window's (fixPointerView).
    ViewRect pointerView;
    bool pointerViewFixed = false;
    int heldWidth = 800;
    int heldHeight = 600;
    bool fitAnySize = false;    // fullscreen or a page: take the size given, letterboxed
    double fieldOfView = 90.0;  // vertical, degrees
    Vector3 viewTranslation = {0.0, -37.5, -37.5};  // world to eye

private:
    Camera() = default;
};
