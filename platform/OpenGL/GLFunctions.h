// The GL and GLU calls that the OpenGL views make, as a table of function pointers that tests can switch to
// recording, so that call sequences can be compared.
#pragma once

#include "platform/CoreFoundation/CFBase.h"

#include <GL/gl.h>

#include <cstddef>

// X(result, name, parameters, arguments, recorded values): every call of the table. Pointer arguments are
// not recorded (a get records what it asks for, a projection the point it projects).
#define ZINDEL_GL_FUNCTIONS(X)                                                                               \
    X(void, glViewport, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h), (x, y, w, h))                \
    X(void, glMatrixMode, (GLenum mode), (mode), (mode))                                                     \
    X(void, glLoadIdentity, (), (), ())                                                                      \
    X(void, glPushMatrix, (), (), ())                                                                        \
    X(void, glPopMatrix, (), (), ())                                                                         \
    X(void, glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z), (x, y, z))                           \
    X(void, glRotatef, (GLfloat a, GLfloat x, GLfloat y, GLfloat z), (a, x, y, z), (a, x, y, z))             \
    X(void, glScalef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z), (x, y, z))                               \
    X(void, glMultMatrixf, (const GLfloat* m), (m),                                                          \
      (m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11], m[12], m[13], m[14],        \
       m[15]))                                                                                               \
    X(void, glGetIntegerv, (GLenum name, GLint * out), (name, out), (name))                                  \
    X(void, glGetDoublev, (GLenum name, GLdouble * out), (name, out), (name))                                \
    X(void, glGetFloatv, (GLenum name, GLfloat * out), (name, out), (name))                                  \
    X(void, glClear, (GLbitfield mask), (mask), (mask))                                                      \
    X(void, glClearColor, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a), (r, g, b, a))          \
    X(void, glClearDepth, (GLdouble depth), (depth), (depth))                                                \
    X(void, glEnable, (GLenum cap), (cap), (cap))                                                            \
    X(void, glDisable, (GLenum cap), (cap), (cap))                                                           \
    X(void, glHint, (GLenum target, GLenum mode), (target, mode), (target, mode))                            \
    X(void, glDepthFunc, (GLenum func), (func), (func))                                                      \
    X(void, glBlendFunc, (GLenum source, GLenum dest), (source, dest), (source, dest))                       \
    X(void, glShadeModel, (GLenum mode), (mode), (mode))                                                     \
    X(void, glPolygonMode, (GLenum face, GLenum mode), (face, mode), (face, mode))                           \
    X(void, glPushAttrib, (GLbitfield mask), (mask), (mask))                                                 \
    X(void, glPopAttrib, (), (), ())                                                                         \
    X(void, glBegin, (GLenum mode), (mode), (mode))                                                          \
    X(void, glEnd, (), (), ())                                                                               \
    X(void, glVertex3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z), (x, y, z))                             \
    X(void, glColor3f, (GLfloat r, GLfloat g, GLfloat b), (r, g, b), (r, g, b))                              \
    X(void, glColor4f, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a), (r, g, b, a))             \
    X(void, glFinish, (), (), ())                                                                            \
    X(GLenum, glGetError, (), (), ())                                                                        \
    X(const GLubyte*, glGetString, (GLenum name), (name), (name))                                            \
    X(void, glReadPixels, (GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type, void* out),   \
      (x, y, w, h, format, type, out), (x, y, w, h, format, type))                                           \
    X(void, gluPerspective, (GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar),                 \
      (fovy, aspect, zNear, zFar), (fovy, aspect, zNear, zFar))                                              \
    X(GLint, gluProject,                                                                                     \
      (GLdouble x, GLdouble y, GLdouble z, const GLdouble* model, const GLdouble* projection,                \
       const GLint* viewport, GLdouble* wx, GLdouble* wy, GLdouble* wz),                                     \
      (x, y, z, model, projection, viewport, wx, wy, wz), (x, y, z))                                         \
    X(GLint, gluUnProject,                                                                                   \
      (GLdouble wx, GLdouble wy, GLdouble wz, const GLdouble* model, const GLdouble* projection,             \
       const GLint* viewport, GLdouble* x, GLdouble* y, GLdouble* z),                                        \
      (wx, wy, wz, model, projection, viewport, x, y, z), (wx, wy, wz))

extern "C"
{

    // One pointer per call, each with the GL function's own signature.
    struct ZindelGLFunctions
    {
#define ZINDEL_GL_MEMBER(result, name, parameters, arguments, recorded) result(*name) parameters;
        ZINDEL_GL_FUNCTIONS(ZINDEL_GL_MEMBER)
#undef ZINDEL_GL_MEMBER
    };

    // The table in use: straight to the library, or, while recording, to functions that record each call
    // and then make it.
    ZINDEL_PLATFORM_API const ZindelGLFunctions* ZindelGLGetFunctions();

    // One recorded call: the function's name and up to 16 argument values.
    struct ZindelGLCall
    {
        const char* name;
        int count;
        double values[16];
    };

    // Turning recording on forgets what was recorded before; turning it off keeps the record.
    ZINDEL_PLATFORM_API void ZindelGLSetRecording(bool on);
    ZINDEL_PLATFORM_API bool ZindelGLIsRecording();
    ZINDEL_PLATFORM_API size_t ZindelGLRecordedCallCount();
    // False (and *out untouched) past the end or for a null out.
    ZINDEL_PLATFORM_API bool ZindelGLGetRecordedCall(size_t index, ZindelGLCall* out);
    ZINDEL_PLATFORM_API void ZindelGLClearRecord();

} // extern "C"

// The table in use, for the callers' `ZindelGL().glViewport(...)`.
inline const ZindelGLFunctions& ZindelGL()
{
    return *ZindelGLGetFunctions();
}
