/*
 * Small GL helpers for the text tests: PixelBlock reads a rectangle of the back buffer as packed
 * RGB bytes and answers by window pixel, and modelviewOrigin reads the current translation.
 */
#include "TextTestSupport.h"

#include <unistd.h>

PixelBlock::PixelBlock(int x, int y, int w, int h) : x0(x), y0(y), width(w), height(h)
{
    rgb.assign(static_cast<size_t>(w) * h * 3, 0);
    // Alignment 1 keeps rows unpadded, so a row is exactly width x 3 bytes, as at() assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
}

int PixelBlock::at(int x, int y) const
{
    return rgb[(static_cast<size_t>(y - y0) * width + (x - x0)) * 3];
}

void usePixelProjection()
{
    glViewport(0, 0, 800, 600);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 800, 0, 600, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

std::string testFontPath()
{
    std::string handwriting = std::string(STAMPEDO_DATA_DIR) + "/fonts/handwriting.ttf";
    if (access(handwriting.c_str(), R_OK) == 0) {
        return handwriting;
    }
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

void modelviewOrigin(float& x, float& y)
{
    float matrix[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
    x = matrix[12];
    y = matrix[13];
}
