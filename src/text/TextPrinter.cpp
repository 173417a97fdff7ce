#include "text/TextPrinter.h"

#include <cstdarg>

#include "text/TextLines.h"

namespace {
// Lines stand 1 / 0.63 of the character size apart.
const float lineSpacingPerPoint = 1.5873016f;
}

void printText(const GlyphFont& font, const char* format, ...)
{
    char text[textCapacity];
    va_list args;
    va_start(args, format);
    formatText(text, format, args);
    va_end(args);

    float lineSpacing = font.height * lineSpacingPerPoint;
    std::vector<std::string> lines = splitLines(text);

    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_TRANSFORM_BIT | GL_LIST_BIT);
    {
        glMatrixMode(GL_MODELVIEW);
        glDisable(GL_LIGHTING);
        glEnable(GL_TEXTURE_2D);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glListBase(font.listBase);

        float saved[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, saved);
        for (size_t i = 0; i < lines.size(); ++i) {
            // The line offset comes before the caller's matrix, so it is
            // measured in eye coordinates: a scaled-down text keeps its lines
            // lineSpacing apart.
            glPushMatrix();
            {
                glLoadIdentity();
                glTranslatef(0, -static_cast<float>(i) * lineSpacing, 0);
                glMultMatrixf(saved);
                glCallLists(static_cast<GLsizei>(lines[i].size()), GL_UNSIGNED_BYTE,
                            lines[i].data());
            }
            glPopMatrix();
        }
    }
    glPopAttrib();
}
