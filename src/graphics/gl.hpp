/*
 * Keeps one list of GL functions and expands it wherever something is needed for each of them.
 * Here the list yields the pointer declarations; in gl.cpp it yields their definitions, each
 * starting at a stub of the same signature, and then the lookups that overwrite the stubs. Callers
 * go through the pointers directly, so `load_gl` has to run before the first GL call, with the
 * context already current. A function that isn't in the list has no pointer in this namespace, and
 * adding one takes a single new entry.
 */
#pragma once
// The OpenGL entry points of the game, looked up at start-up through SDL (`load_gl`).
// Types and constants come from the system's core-profile header; the functions are our
// own pointers, named without their "gl" prefix: `gl::Clear(...)` is glClear.
// Until it is loaded, and when the driver lacks it, every entry point is a stub that
// stops the game with "gl function was not loaded" instead of jumping through null.
//
// Do not include SDL_opengl.h next to this header: its declarations clash with these.
#include <GL/glcorearb.h>

namespace quillmoor::graphics::gl {

// Each entry: the name without "gl", then the same in capitals as in PFNGL...PROC.
#define QM_GL_FUNCTIONS(X)                                  \
    X(Enable, ENABLE)                                       \
    X(Disable, DISABLE)                                     \
    X(IsEnabled, ISENABLED)                                 \
    X(DepthMask, DEPTHMASK)                                 \
    X(DepthFunc, DEPTHFUNC)                                 \
    X(DepthRange, DEPTHRANGE)                               \
    X(CullFace, CULLFACE)                                   \
    X(FrontFace, FRONTFACE)                                 \
    X(BlendEquation, BLENDEQUATION)                         \
    X(BlendFunc, BLENDFUNC)                                 \
    X(BlendFuncSeparate, BLENDFUNCSEPARATE)                 \
    X(ColorMask, COLORMASK)                                 \
    X(PolygonOffset, POLYGONOFFSET)                         \
    X(Viewport, VIEWPORT)                                   \
    X(Scissor, SCISSOR)                                     \
    X(Clear, CLEAR)                                         \
    X(ClearColor, CLEARCOLOR)                               \
    X(ClearDepth, CLEARDEPTH)                               \
    X(GetIntegerv, GETINTEGERV)                             \
    X(GetFloatv, GETFLOATV)                                 \
    X(GetBooleanv, GETBOOLEANV)                             \
    X(GetString, GETSTRING)                                 \
    X(GetStringi, GETSTRINGI)                               \
    X(GetError, GETERROR)                                   \
    X(Finish, FINISH)                                       \
    X(Flush, FLUSH)                                         \
    X(ReadPixels, READPIXELS)                               \
    X(PixelStorei, PIXELSTOREI)                             \
    X(DrawBuffer, DRAWBUFFER)                               \
    X(ReadBuffer, READBUFFER)                               \
    X(CreateShader, CREATESHADER)                           \
    X(ShaderSource, SHADERSOURCE)                           \
    X(CompileShader, COMPILESHADER)                         \
    X(GetShaderiv, GETSHADERIV)                             \
    X(GetShaderInfoLog, GETSHADERINFOLOG)                   \
    X(CreateProgram, CREATEPROGRAM)                         \
    X(AttachShader, ATTACHSHADER)                           \
    X(BindAttribLocation, BINDATTRIBLOCATION)               \
    X(LinkProgram, LINKPROGRAM)                             \
    X(GetProgramiv, GETPROGRAMIV)                           \
    X(GetProgramInfoLog, GETPROGRAMINFOLOG)                 \
    X(UseProgram, USEPROGRAM)                               \
    X(GetUniformLocation, GETUNIFORMLOCATION)               \
    X(GetAttribLocation, GETATTRIBLOCATION)                 \
    X(GetActiveUniform, GETACTIVEUNIFORM)                   \
    X(GetActiveAttrib, GETACTIVEATTRIB)                     \
    X(Uniform1i, UNIFORM1I)                                 \
    X(Uniform1f, UNIFORM1F)                                 \
    X(Uniform2f, UNIFORM2F)                                 \
    X(Uniform3f, UNIFORM3F)                                 \
    X(Uniform4f, UNIFORM4F)                                 \
    X(Uniform2fv, UNIFORM2FV)                               \
    X(Uniform3fv, UNIFORM3FV)                               \
    X(Uniform4fv, UNIFORM4FV)                               \
    X(UniformMatrix3fv, UNIFORMMATRIX3FV)                   \
    X(UniformMatrix4fv, UNIFORMMATRIX4FV)                   \
    X(GenVertexArrays, GENVERTEXARRAYS)                     \
    X(BindVertexArray, BINDVERTEXARRAY)                     \
    X(GenBuffers, GENBUFFERS)                               \
    X(BindBuffer, BINDBUFFER)                               \
    X(BufferData, BUFFERDATA)                               \
    X(BufferSubData, BUFFERSUBDATA)                         \
    X(GetBufferParameteriv, GETBUFFERPARAMETERIV)           \
    X(EnableVertexAttribArray, ENABLEVERTEXATTRIBARRAY)     \
    X(DisableVertexAttribArray, DISABLEVERTEXATTRIBARRAY)   \
    X(VertexAttribPointer, VERTEXATTRIBPOINTER)             \
    X(GetVertexAttribiv, GETVERTEXATTRIBIV)                 \
    X(DrawArrays, DRAWARRAYS)                               \
    X(DrawElements, DRAWELEMENTS)                           \
    X(GenTextures, GENTEXTURES)                             \
    X(BindTexture, BINDTEXTURE)                             \
    X(ActiveTexture, ACTIVETEXTURE)                         \
    X(TexImage2D, TEXIMAGE2D)                               \
    X(TexSubImage2D, TEXSUBIMAGE2D)                         \
    X(TexParameteri, TEXPARAMETERI)                         \
    X(GenerateMipmap, GENERATEMIPMAP)                       \
    X(GenFramebuffers, GENFRAMEBUFFERS)                     \
    X(BindFramebuffer, BINDFRAMEBUFFER)                     \
    X(FramebufferTexture2D, FRAMEBUFFERTEXTURE2D)           \
    X(FramebufferRenderbuffer, FRAMEBUFFERRENDERBUFFER)     \
    X(CheckFramebufferStatus, CHECKFRAMEBUFFERSTATUS)       \
    X(GetFramebufferAttachmentParameteriv, GETFRAMEBUFFERATTACHMENTPARAMETERIV) \
    X(GenRenderbuffers, GENRENDERBUFFERS)                   \
    X(BindRenderbuffer, BINDRENDERBUFFER)                   \
    X(RenderbufferStorage, RENDERBUFFERSTORAGE)             \
    X(RenderbufferStorageMultisample, RENDERBUFFERSTORAGEMULTISAMPLE) \
    X(BlitFramebuffer, BLITFRAMEBUFFER)                     \
    X(DeleteShader, DELETESHADER)                           \
    X(DeleteProgram, DELETEPROGRAM)                         \
    X(DeleteBuffers, DELETEBUFFERS)                         \
    X(DeleteVertexArrays, DELETEVERTEXARRAYS)               \
    X(DeleteTextures, DELETETEXTURES)                       \
    X(DeleteFramebuffers, DELETEFRAMEBUFFERS)               \
    X(DeleteRenderbuffers, DELETERENDERBUFFERS)

// Turns one list entry into a declaration by pasting the capitals into the header's pointer type:
// `X(Clear, CLEAR)` becomes `extern PFNGLCLEARPROC Clear;`. A misspelt second name therefore fails
// to compile, since no such type exists. The first name is also the one looked up at run time,
// with "gl" put in front, so its upper and lower case must match the real function: `Clear` is
// searched as "glClear". `extern` keeps this a declaration only, so that many sources can include
// the header while gl.cpp holds the single definition.
#define QM_GL_DECLARE(name, upper) extern PFNGL##upper##PROC name;
// Declares every entry in one go. Only the helper macro is undefined afterwards; `QM_GL_FUNCTIONS`
// has to stay defined, because gl.cpp expands it twice more with helpers of its own. The pointers
// are plain mutable globals shared by the whole program, so what `load_gl` stores in them is seen
// by every caller.
QM_GL_FUNCTIONS(QM_GL_DECLARE)
#undef QM_GL_DECLARE

}  // namespace quillmoor::graphics::gl

namespace quillmoor::graphics {

// Looks every entry point up through SDL_GL_GetProcAddress; the context must be current.
// Those the driver does not offer stay stubs.
void load_gl();

}  // namespace quillmoor::graphics
