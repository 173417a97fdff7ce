/*
 * Holds the one camera's sizes and view rectangles and maps pointer pixels to world units.
 * holdSize resets the held and current window sizes together. After fixPointerView, holdSize no
 * longer changes the pointer's rectangle.
 */
#include "gfx/Camera.h"

#include <cmath>

Camera& Camera::instance()
{
    static Camera* camera = new Camera();
    return *camera;
}

void Camera::holdSize(int width, int height)
{
    heldWidth = windowWidth = width;
    heldHeight = windowHeight = height;
    view = fitViewRect(width, height);
    if (!pointerViewFixed) {
        pointerView = view;
    }
}

void Camera::fixPointerView(int width, int height)
{
    pointerViewFixed = true;
    pointerView = fitViewRect(width, height);
}

double Camera::viewHalfHeight() const
{
    // Degrees to radians. With z at -37.5 and a 90-degree field, tan 45° = 1 gives 37.5: a plane
    // 75 units tall.
    return std::fabs(viewTranslation.z) * std::tan(fieldOfView / 2 * 0.017453292519943295);
}

void Camera::windowToWorld(double px, double py, float& worldX, float& worldY) const
{
    pointerView.toWorld(px, py, viewHalfHeight(), viewTranslation.x, viewTranslation.y, worldX,
                        worldY);
}
