// The OpenGL 1.x calls the game makes that the browser's GL emulation lacks or
// gets wrong: display lists, attribute stacks, enable flags, whole vertices and
// the texture calls WebGL refuses. Included ahead of every game source in the
// browser build only; the calls below are routed to the compat versions.
//
// Display lists are the layer's own. While one is being compiled (between
// glNewList and glEndList), these calls are recorded into it and replayed by
// glCallList: enable and disable, colour, matrix mode, texture binding, push
// and pop matrix, translate, scale and rotate (float forms), begin and end,
// texture coordinates, vertices, glCallList, glCallLists and glListBase.
// Everything else runs at once even then: glIsEnabled, the normals (dropped),
// the texture uploads and parameters, pixel storage, the attribute stacks,
// shade model, hints, and every GL call not routed here (glClear,
// glLoadIdentity, the double forms glTranslated and glScaled...), so none of
// those may be put in a list.
#pragma once

#include <GL/gl.h>
#include <GL/glut.h>

void compatEnable(GLenum cap);
void compatDisable(GLenum cap);
GLboolean compatIsEnabled(GLenum cap);
void compatColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void compatMatrixMode(GLenum mode);
void compatBindTexture(GLenum target, GLuint texture);
void compatPushMatrix();
void compatPopMatrix();
void compatTranslatef(GLfloat x, GLfloat y, GLfloat z);
void compatScalef(GLfloat x, GLfloat y, GLfloat z);
void compatRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
void compatBegin(GLenum mode);
void compatEnd();
void compatTexCoord2f(GLfloat s, GLfloat t);
void compatTexCoord2d(GLdouble s, GLdouble t);
void compatNormal3f(GLfloat x, GLfloat y, GLfloat z);
void compatVertex2f(GLfloat x, GLfloat y);
void compatTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width,
                      GLsizei height, GLint border, GLenum format, GLenum type, const void* pixels);
void compatTexParameteri(GLenum target, GLenum name, GLint value);
void compatPixelStorei(GLenum name, GLint value);
GLuint compatGenLists(GLsizei range);
void compatNewList(GLuint list, GLenum mode);
void compatEndList();
void compatCallList(GLuint list);
void compatCallLists(GLsizei count, GLenum type, const void* lists);
void compatListBase(GLuint base);
void compatPushAttrib(GLbitfield mask);
void compatPopAttrib();
void compatPushClientAttrib(GLbitfield mask);
void compatPopClientAttrib();
void compatShadeModel(GLenum mode);
void compatHint(GLenum target, GLenum mode);
void compatIgnoreKeyRepeat(int ignore);

// The compat layer itself calls the real ones.
#ifndef GL_COMPAT_IMPLEMENTATION
#define glEnable compatEnable
#define glDisable compatDisable
#define glIsEnabled compatIsEnabled
#define glColor4f compatColor4f
#define glMatrixMode compatMatrixMode
#define glBindTexture compatBindTexture
#define glPushMatrix compatPushMatrix
#define glPopMatrix compatPopMatrix
#define glTranslatef compatTranslatef
#define glScalef compatScalef
#define glRotatef compatRotatef
#define glBegin compatBegin
#define glEnd compatEnd
#define glTexCoord2f compatTexCoord2f
#define glTexCoord2d compatTexCoord2d
#define glNormal3f compatNormal3f
#define glVertex2f compatVertex2f
#define glTexImage2D compatTexImage2D
#define glTexParameteri compatTexParameteri
#define glPixelStorei compatPixelStorei
#define glGenLists compatGenLists
#define glNewList compatNewList
#define glEndList compatEndList
#define glCallList compatCallList
#define glCallLists compatCallLists
#define glListBase compatListBase
#define glPushAttrib compatPushAttrib
#define glPopAttrib compatPopAttrib
#define glPushClientAttrib compatPushClientAttrib
#define glPopClientAttrib compatPopClientAttrib
#define glShadeModel compatShadeModel
#define glHint compatHint
#define glutIgnoreKeyRepeat compatIgnoreKeyRepeat
#endif
