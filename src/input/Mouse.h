// The pointer in world units, and what mouse buttons do. One instance, reached
// through instance(); the GLUT handlers feed it between frames.
#pragma once

class Mouse {
public:
    static Mouse& instance();

    void onButton(int button, int state, int x, int y);
    void onMotion(int x, int y);            // window pixels, origin top-left
    void setPointer(double px, double py);  // clamps onto the field, stores world units

    float worldX = 0.0f;  // pointer x in world units, always inside the field
    float worldY = 0.0f;  // pointer y in world units, always inside the field

private:
    Mouse() = default;
};
