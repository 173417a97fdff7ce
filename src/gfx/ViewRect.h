// Where the field is drawn inside a drawable of any size: the largest 4:3
// rectangle that fits, centred, with bars round it. The pointer maps to the
// field through it. At 800 x 600 it is the whole window. GL-free.
#pragma once

struct ViewRect {
    // In drawable pixels, origin top-left, y down (as the pointer arrives).
    int x = 0;
    int y = 0;
    int width = 800;
    int height = 600;

    bool covers(int drawableWidth, int drawableHeight) const;

    // Clamps a pointer position onto the rectangle: a point in a bar lands on
    // the field's nearest edge, as one outside the window does.
    void clamp(double& px, double& py) const;

    // A pointer position (already clamped) to the field's world units, for a
    // view whose half-height is halfHeight world units and whose world is
    // translated by (shiftX, shiftY). Halvings are integer ones, so 800 x 600
    // at the origin gives world ((px - 400) / 8, (600 - py) / 8) exactly.
    void toWorld(double px, double py, double halfHeight, double shiftX, double shiftY,
                 float& worldX, float& worldY) const;
};

ViewRect fitViewRect(int drawableWidth, int drawableHeight);
