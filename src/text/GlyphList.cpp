#include "text/GlyphList.h"

void uploadGlyphTexture(GLuint texture, const GlyphTexels& texels)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // Texel rows are 2 x width bytes with no padding: a glyph one texel wide
    // has 2-byte rows, which the default 4-byte alignment would misread.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(texels.texWidth),
                     static_cast<GLsizei>(texels.texHeight), 0, GL_LUMINANCE_ALPHA,
                     GL_UNSIGNED_BYTE, texels.data.data());
    }
    glPopClientAttrib();
}

void compileGlyphList(GLuint list, GLuint texture, const GlyphTexels& texels, int left, int top,
                      int advance)
{
    float width = static_cast<float>(texels.width);
    float rows = static_cast<float>(texels.rows);
    double s1 = static_cast<double>(texels.width) / texels.texWidth;
    double t1 = static_cast<double>(texels.rows) / texels.texHeight;
    glNewList(list, GL_COMPILE);
    {
        glBindTexture(GL_TEXTURE_2D, texture);
        glPushMatrix();
        {
            glTranslatef(static_cast<float>(left), 0, 0);
            glTranslatef(0, static_cast<float>(top - static_cast<int>(texels.rows)), 0);
            // Texture row 0 (the bitmap's top) along the quad's top edge;
            // counter-clockwise, so the quad faces the viewer under culling.
            glBegin(GL_QUADS);
            {
                glTexCoord2d(0, 0);
                glVertex2f(0, rows);
                glTexCoord2d(0, t1);
                glVertex2f(0, 0);
                glTexCoord2d(s1, t1);
                glVertex2f(width, 0);
                glTexCoord2d(s1, 0);
                glVertex2f(width, rows);
            }
            glEnd();
        }
        glPopMatrix();
        glTranslatef(static_cast<float>(advance), 0, 0);
    }
    glEndList();
}
