// How the 2-D world is seen: the one window size the game accepts (800 x 600),
// the fixed perspective projection and the translation that puts the world
// plane in front of the eye. The visible field is always x -50..50, y 0..75.
// The GL side (reshape, applyView) is in gfx/CameraDrawing.cpp.
#pragma once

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

    // Window pixel (origin top-left, y down) to world units.
    void windowToWorld(double px, double py, float& worldX, float& worldY) const;

    // The mapping is defined before the first reshape is accepted.
    int windowWidth = 800;
    int windowHeight = 600;
    double fieldOfView = 90.0;                      // vertical, degrees
    Vector3 viewTranslation = {0.0, -37.5, -37.5};  // world to eye

private:
    Camera() = default;
};
