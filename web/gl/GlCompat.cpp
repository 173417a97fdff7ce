/*
 * Stands in for the OpenGL 1.x calls the header routes here. Each compat function either records
 * itself as a closure into the display list being compiled or acts at once, keeping a shadow of
 * enable flags, colour, matrix mode, list base, texture coordinate and pixel store in one
 * CompatState. Calling a list runs its closures, which re-enter the same compat functions and so
 * reach GL. The attribute stacks save and restore from that shadow rather than asking GL, so a
 * change made by a GL call not routed here is not restored. Defining the macro before the include
 * keeps the gl names in this file meaning the real calls.
 */
#define GL_COMPAT_IMPLEMENTATION
#include "GlCompat.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace {
using Command = std::function<void()>;

// Defaults to opaque white, GL's initial current colour.
struct Color {
    GLfloat r = 1, g = 1, b = 1, a = 1;
};

// Defaults are GL's initial values. Row length and skips are never passed to GL; compatTexImage2D
// applies them by repacking.
struct PixelStore {
    GLint unpackAlignment = 4;
    GLint packAlignment = 4;
    GLint rowLength = 0;
    GLint skipRows = 0;
    GLint skipPixels = 0;
};

// One compatPushAttrib snapshot; mask decides which parts compatPopAttrib puts back, though all
// are copied.
struct SavedAttributes {
    GLbitfield mask;
    Color color;
    std::map<GLenum, bool> enabled;
    GLenum matrixMode;
    GLuint listBase;
};

struct CompatState {
    std::map<GLuint, std::vector<Command>> lists;
    // Starts at 1 so that 0 can mean no list in compiling. Names are never reused.
    GLuint nextList = 1;
    GLuint compiling = 0;  // the list being recorded, 0 for none
    GLuint listBase = 0;
    std::map<GLenum, bool> enabled;
    Color color;
    GLenum matrixMode = GL_MODELVIEW;
    bool texCoordSet = false;
    // The last texture coordinate, sent to GL only with the next vertex.
    GLfloat s = 0, t = 0;
    PixelStore pixels;
    std::vector<SavedAttributes> attributes;
    std::vector<PixelStore> clientAttributes;
};

CompatState& state()
{
    // Built on first use and never deleted.
    static CompatState* compat = new CompatState();
    return *compat;
}

// While a list is being compiled, commands go into it instead of to GL.
bool recorded(Command command)
{
    CompatState& compat = state();
    if (compat.compiling == 0) {
        return false;
    }
    // operator[] creates the list if its name was never generated.
    compat.lists[compat.compiling].push_back(std::move(command));
    return true;
}

void setCap(GLenum cap, bool on)
{
    state().enabled[cap] = on;
    if (on) {
        glEnable(cap);
    } else {
        glDisable(cap);
    }
}

// Formats not named here, such as single-channel ones, count as one byte. This assumes one byte
// per component, the only type compatTexImage2D repacks.
int bytesPerPixel(GLenum format)
{
    switch (format) {
    case GL_RGBA:
        return 4;
    case GL_RGB:
        return 3;
    case GL_LUMINANCE_ALPHA:
        return 2;
    default:
        return 1;
    }
}

// Rounds up to a multiple: alignUp(10, 4) is (10 + 3) / 4 * 4 = 12.
int alignUp(int bytes, int alignment)
{
    return (bytes + alignment - 1) / alignment * alignment;
}
}

void compatEnable(GLenum cap)
{
    // The closure holds cap by value; when the list is called, no list is compiling, so the same
    // function reaches setCap.
    if (!recorded([=] { compatEnable(cap); })) {
        setCap(cap, true);
    }
}

void compatDisable(GLenum cap)
{
    if (!recorded([=] { compatDisable(cap); })) {
        setCap(cap, false);
    }
}

GLboolean compatIsEnabled(GLenum cap)
{
    auto found = state().enabled.find(cap);
    // A flag never set here reads as off, whatever GL's own default for it.
    return found != state().enabled.end() && found->second ? GL_TRUE : GL_FALSE;
}

void compatColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    if (!recorded([=] { compatColor4f(r, g, b, a); })) {
        state().color = Color{r, g, b, a};
        glColor4f(r, g, b, a);
    }
}

void compatMatrixMode(GLenum mode)
{
    if (!recorded([=] { compatMatrixMode(mode); })) {
        state().matrixMode = mode;
        glMatrixMode(mode);
    }
}

void compatBindTexture(GLenum target, GLuint texture)
{
    if (!recorded([=] { compatBindTexture(target, texture); })) {
        glBindTexture(target, texture);
    }
}

void compatPushMatrix()
{
    if (!recorded([] { compatPushMatrix(); })) {
        glPushMatrix();
    }
}

void compatPopMatrix()
{
    if (!recorded([] { compatPopMatrix(); })) {
        glPopMatrix();
    }
}

void compatTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    if (!recorded([=] { compatTranslatef(x, y, z); })) {
        glTranslatef(x, y, z);
    }
}

void compatScalef(GLfloat x, GLfloat y, GLfloat z)
{
    if (!recorded([=] { compatScalef(x, y, z); })) {
        glScalef(x, y, z);
    }
}

void compatRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z)
{
    if (!recorded([=] { compatRotatef(angle, x, y, z); })) {
        glRotatef(angle, x, y, z);
    }
}

void compatBegin(GLenum mode)
{
    if (!recorded([=] { compatBegin(mode); })) {
        // A primitive with no texture coordinate of its own must not inherit the last one.
        state().texCoordSet = false;
        glBegin(mode);
    }
}

void compatEnd()
{
    if (!recorded([] { compatEnd(); })) {
        glEnd();
    }
}

void compatTexCoord2f(GLfloat s, GLfloat t)
{
    // Only stored; compatVertex2f sends it with each vertex.
    if (!recorded([=] { compatTexCoord2f(s, t); })) {
        CompatState& compat = state();
        compat.s = s;
        compat.t = t;
        compat.texCoordSet = true;
    }
}

void compatTexCoord2d(GLdouble s, GLdouble t)
{
    compatTexCoord2f(static_cast<GLfloat>(s), static_cast<GLfloat>(t));
}

// The emulation lays out a primitive's vertices from the attributes seen
// before its first vertex, so a normal given once garbles the rest. Nothing
// in the game is lit: normals are dropped.
void compatNormal3f(GLfloat, GLfloat, GLfloat)
{ }

// Each vertex goes out whole, with its texture coordinate.
void compatVertex2f(GLfloat x, GLfloat y)
{
    if (!recorded([=] { compatVertex2f(x, y); })) {
        CompatState& compat = state();
        if (compat.texCoordSet) {
            glTexCoord2f(compat.s, compat.t);
        }
        glVertex2f(x, y);
    }
}

// WebGL takes neither sized internal formats nor data of another format than
// the texture's, nor the row-length pixel stores: the texture gets the data's
// own format, and rows are repacked tightly when a row length or skip is set.
void compatTexImage2D(GLenum target, GLint level, GLint, GLsizei width, GLsizei height,
                      GLint border, GLenum format, GLenum type, const void* pixels)
{
    const PixelStore& store = state().pixels;
    std::vector<unsigned char> packed;
    // Example: width 3, GL_RGB, row length 5, alignment 4, skip rows 1, skip pixels 2 give
    // pixelBytes 3, stride alignUp(15, 4) = 16, rowBytes 9, packedStride 12, and a start 16 + 6 =
    // 22 bytes in. Then each of the height rows copies 9 bytes into a 12-byte row.
    if (pixels != nullptr && type == GL_UNSIGNED_BYTE
        && (store.rowLength != 0 || store.skipRows != 0 || store.skipPixels != 0)) {
        int pixelBytes = bytesPerPixel(format);
        int rowPixels = store.rowLength != 0 ? store.rowLength : width;
        int stride = alignUp(rowPixels * pixelBytes, store.unpackAlignment);
        int rowBytes = width * pixelBytes;
        int packedStride = alignUp(rowBytes, store.unpackAlignment);
        packed.resize(static_cast<size_t>(packedStride) * height);
        const unsigned char* source = static_cast<const unsigned char*>(pixels)
                                      + store.skipRows * stride + store.skipPixels * pixelBytes;
        for (int row = 0; row < height; ++row) {
            std::copy(source + row * stride, source + row * stride + rowBytes,
                      packed.begin() + row * packedStride);
        }
        // packed lives until the end of the function, past the upload that reads it.
        pixels = packed.data();
    }
    // The data's format is passed as the internal format too, dropping the sized one the caller
    // asked for.
    glTexImage2D(target, level, static_cast<GLint>(format), width, height, border, format, type,
                 pixels);
}

void compatTexParameteri(GLenum target, GLenum name, GLint value)
{
    // WebGL has no GL_CLAMP; clamping to the edge is the nearest it offers.
    if (value == GL_CLAMP) {
        value = GL_CLAMP_TO_EDGE;
    }
    glTexParameteri(target, name, value);
}

void compatPixelStorei(GLenum name, GLint value)
{
    PixelStore& store = state().pixels;
    switch (name) {
    case GL_UNPACK_ALIGNMENT:
        store.unpackAlignment = value;
        glPixelStorei(name, value);
        break;
    case GL_PACK_ALIGNMENT:
        store.packAlignment = value;
        glPixelStorei(name, value);
        break;
    // These three are kept for the repack only, never sent to GL.
    case GL_UNPACK_ROW_LENGTH:
        store.rowLength = value;
        break;
    case GL_UNPACK_SKIP_ROWS:
        store.skipRows = value;
        break;
    case GL_UNPACK_SKIP_PIXELS:
        store.skipPixels = value;
        break;
    default:
        break;  // byte swapping and the like: WebGL has none, and the game asks for none
    }
}

GLuint compatGenLists(GLsizei range)
{
    CompatState& compat = state();
    GLuint first = compat.nextList;
    // Example: with nextList at 1, a range of 3 returns 1, creates empty lists 1, 2 and 3, and
    // leaves nextList at 4.
    compat.nextList += static_cast<GLuint>(range);
    for (GLsizei i = 0; i < range; ++i) {
        compat.lists[first + static_cast<GLuint>(i)];
    }
    return first;
}

// Only compiling is asked for; a list is compiled once and kept.
void compatNewList(GLuint list, GLenum)
{
    CompatState& compat = state();
    // Compiling a list again replaces its commands rather than adding to them.
    compat.lists[list].clear();
    compat.compiling = list;
}

void compatEndList()
{
    state().compiling = 0;
}

void compatCallList(GLuint list)
{
    // Recorded calls look the list up only when replayed, so a list may call one compiled later.
    if (recorded([=] { compatCallList(list); })) {
        return;
    }
    auto found = state().lists.find(list);
    // An unknown name draws nothing, as in GL.
    if (found == state().lists.end()) {
        return;
    }
    for (const Command& command : found->second) {
        command();
    }
}

void compatCallLists(GLsizei count, GLenum type, const void* lists)
{
    if (type != GL_UNSIGNED_BYTE) {
        return;  // the game names its glyph lists by character bytes only
    }
    const unsigned char* names = static_cast<const unsigned char*>(lists);
    for (GLsizei i = 0; i < count; ++i) {
        // The base is read at call time: with base 100, the byte 65 calls list 165.
        compatCallList(state().listBase + names[i]);
    }
}

void compatListBase(GLuint base)
{
    if (!recorded([=] { compatListBase(base); })) {
        state().listBase = base;
    }
}

void compatPushAttrib(GLbitfield mask)
{
    CompatState& compat = state();
    // Pushed whatever the mask is, so every pop has its own push to match.
    compat.attributes.push_back(
        SavedAttributes{mask, compat.color, compat.enabled, compat.matrixMode, compat.listBase});
}

void compatPopAttrib()
{
    CompatState& compat = state();
    if (compat.attributes.empty()) {
        return;
    }
    SavedAttributes saved = compat.attributes.back();
    compat.attributes.pop_back();
    if (saved.mask & GL_CURRENT_BIT) {
        compatColor4f(saved.color.r, saved.color.g, saved.color.b, saved.color.a);
    }
    if (saved.mask & GL_ENABLE_BIT) {
        // Iterates a copy because setCap writes into compat.enabled. A flag first set after the
        // push is absent from the saved map and so turned off.
        std::map<GLenum, bool> now = compat.enabled;
        for (const auto& cap : now) {
            auto before = saved.enabled.find(cap.first);
            bool wasOn = before != saved.enabled.end() && before->second;
            if (wasOn != cap.second) {
                setCap(cap.first, wasOn);
            }
        }
    }
    if (saved.mask & GL_TRANSFORM_BIT) {
        compatMatrixMode(saved.matrixMode);
    }
    // Set directly: compatListBase would be recorded if a list were compiling.
    if (saved.mask & GL_LIST_BIT) {
        compat.listBase = saved.listBase;
    }
}

void compatPushClientAttrib(GLbitfield)
{
    // The mask is ignored; the whole pixel store is saved.
    state().clientAttributes.push_back(state().pixels);
}

void compatPopClientAttrib()
{
    CompatState& compat = state();
    if (compat.clientAttributes.empty()) {
        return;
    }
    PixelStore saved = compat.clientAttributes.back();
    compat.clientAttributes.pop_back();
    // The alignments go through compatPixelStorei to reach GL; the assignment after it brings back
    // the row length and skips, which GL never saw.
    compatPixelStorei(GL_UNPACK_ALIGNMENT, saved.unpackAlignment);
    compatPixelStorei(GL_PACK_ALIGNMENT, saved.packAlignment);
    compat.pixels = saved;
}

// Every colour the game gives holds for a whole primitive, so flat and smooth
// shading draw alike; WebGL has neither call.
void compatShadeModel(GLenum)
{ }

// WebGL always interpolates in perspective and knows no such hint.
void compatHint(GLenum target, GLenum mode)
{
    // Other hints reach GL unchanged.
    if (target != GL_PERSPECTIVE_CORRECTION_HINT) {
        glHint(target, mode);
    }
}

// Only the desktop registers GLUT's handlers; the page drops a held key's
// repeats itself (web/page.js).
void compatIgnoreKeyRepeat(int)
{ }
