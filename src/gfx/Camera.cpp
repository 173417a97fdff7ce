#include "gfx/Camera.h"

#include <cmath>

Camera& Camera::instance()
{
    static Camera* camera = new Camera();
    return *camera;
}

double Camera::viewHalfHeight() const
{
    return std::fabs(viewTranslation.z) * std::tan(fieldOfView / 2 * 0.017453292519943295);
}

void Camera::windowToWorld(double px, double py, float& worldX, float& worldY) const
{
    double cx = px - windowWidth / 2;
    double cy = py - windowHeight / 2;
    double k = 1.0 / (windowHeight / 2);
    double h = viewHalfHeight();
    worldX = h * (cx * k) - viewTranslation.x;
    worldY = h * (-(cy * k)) - viewTranslation.y;
}
