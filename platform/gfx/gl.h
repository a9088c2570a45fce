// The one place the graphics API is included: OpenGL ES 3.0, which desktop Mesa, the browser's
// WebGL2 and phones all run. Only core ES 3.0 calls are used, nothing desktop-only.
#pragma once

#include <GLES3/gl3.h>

#include <string>

#ifndef __EMSCRIPTEN__
// Natively the GL ES library is opened on the first call (system_library.h), not linked, so a run
// that never draws never loads it. Each function the game calls is named here; one missing from
// the list shows as an undefined reference when the game links.
#include "platform/gfx/system_library.h"
#define SUDSY_GLES(name) (::engine::gfx::SystemFunction<decltype(&::name), "libGLESv2.so.2", #name>())
// clang-format off
#define glActiveTexture SUDSY_GLES(glActiveTexture)
#define glAttachShader SUDSY_GLES(glAttachShader)
#define glBindBuffer SUDSY_GLES(glBindBuffer)
#define glBindFramebuffer SUDSY_GLES(glBindFramebuffer)
#define glBindRenderbuffer SUDSY_GLES(glBindRenderbuffer)
#define glBindTexture SUDSY_GLES(glBindTexture)
#define glBindVertexArray SUDSY_GLES(glBindVertexArray)
#define glBlendEquation SUDSY_GLES(glBlendEquation)
#define glBlendFunc SUDSY_GLES(glBlendFunc)
#define glBlendFuncSeparate SUDSY_GLES(glBlendFuncSeparate)
#define glBlitFramebuffer SUDSY_GLES(glBlitFramebuffer)
#define glBufferData SUDSY_GLES(glBufferData)
#define glBufferSubData SUDSY_GLES(glBufferSubData)
#define glCheckFramebufferStatus SUDSY_GLES(glCheckFramebufferStatus)
#define glClear SUDSY_GLES(glClear)
#define glClearColor SUDSY_GLES(glClearColor)
#define glClearDepthf SUDSY_GLES(glClearDepthf)
#define glCompileShader SUDSY_GLES(glCompileShader)
#define glCreateProgram SUDSY_GLES(glCreateProgram)
#define glCreateShader SUDSY_GLES(glCreateShader)
#define glDeleteBuffers SUDSY_GLES(glDeleteBuffers)
#define glDeleteFramebuffers SUDSY_GLES(glDeleteFramebuffers)
#define glDeleteProgram SUDSY_GLES(glDeleteProgram)
#define glDeleteRenderbuffers SUDSY_GLES(glDeleteRenderbuffers)
#define glDeleteShader SUDSY_GLES(glDeleteShader)
#define glDeleteTextures SUDSY_GLES(glDeleteTextures)
#define glDeleteVertexArrays SUDSY_GLES(glDeleteVertexArrays)
#define glDepthFunc SUDSY_GLES(glDepthFunc)
#define glDepthMask SUDSY_GLES(glDepthMask)
#define glDisable SUDSY_GLES(glDisable)
#define glDrawArrays SUDSY_GLES(glDrawArrays)
#define glDrawArraysInstanced SUDSY_GLES(glDrawArraysInstanced)
#define glDrawBuffers SUDSY_GLES(glDrawBuffers)
#define glDrawElements SUDSY_GLES(glDrawElements)
#define glDrawElementsInstanced SUDSY_GLES(glDrawElementsInstanced)
#define glFinish SUDSY_GLES(glFinish)
#define glEnable SUDSY_GLES(glEnable)
#define glEnableVertexAttribArray SUDSY_GLES(glEnableVertexAttribArray)
#define glFramebufferRenderbuffer SUDSY_GLES(glFramebufferRenderbuffer)
#define glFramebufferTexture2D SUDSY_GLES(glFramebufferTexture2D)
#define glGenBuffers SUDSY_GLES(glGenBuffers)
#define glGenFramebuffers SUDSY_GLES(glGenFramebuffers)
#define glGenRenderbuffers SUDSY_GLES(glGenRenderbuffers)
#define glGenTextures SUDSY_GLES(glGenTextures)
#define glGenVertexArrays SUDSY_GLES(glGenVertexArrays)
#define glGetError SUDSY_GLES(glGetError)
#define glGetIntegerv SUDSY_GLES(glGetIntegerv)
#define glGetProgramInfoLog SUDSY_GLES(glGetProgramInfoLog)
#define glGetProgramiv SUDSY_GLES(glGetProgramiv)
#define glGetShaderInfoLog SUDSY_GLES(glGetShaderInfoLog)
#define glGetShaderiv SUDSY_GLES(glGetShaderiv)
#define glGetString SUDSY_GLES(glGetString)
#define glGetUniformLocation SUDSY_GLES(glGetUniformLocation)
#define glIsEnabled SUDSY_GLES(glIsEnabled)
#define glLinkProgram SUDSY_GLES(glLinkProgram)
#define glPixelStorei SUDSY_GLES(glPixelStorei)
#define glPolygonOffset SUDSY_GLES(glPolygonOffset)
#define glReadBuffer SUDSY_GLES(glReadBuffer)
#define glReadPixels SUDSY_GLES(glReadPixels)
#define glRenderbufferStorage SUDSY_GLES(glRenderbufferStorage)
#define glRenderbufferStorageMultisample SUDSY_GLES(glRenderbufferStorageMultisample)
#define glShaderSource SUDSY_GLES(glShaderSource)
#define glTexImage2D SUDSY_GLES(glTexImage2D)
#define glTexParameteri SUDSY_GLES(glTexParameteri)
#define glTexSubImage2D SUDSY_GLES(glTexSubImage2D)
#define glUniform1f SUDSY_GLES(glUniform1f)
#define glUniform1i SUDSY_GLES(glUniform1i)
#define glUniform2f SUDSY_GLES(glUniform2f)
#define glUniform3fv SUDSY_GLES(glUniform3fv)
#define glUniformMatrix4fv SUDSY_GLES(glUniformMatrix4fv)
#define glUseProgram SUDSY_GLES(glUseProgram)
#define glVertexAttribDivisor SUDSY_GLES(glVertexAttribDivisor)
#define glVertexAttribPointer SUDSY_GLES(glVertexAttribPointer)
#define glViewport SUDSY_GLES(glViewport)
// clang-format on
#endif

namespace engine::gfx {

/// The first line of every shader for the current context: "#version 300 es" with float
/// precision on an ES context, "#version 330 core" on a desktop core context.
const std::string& ShaderHeader();

/// True when the current context is OpenGL ES (or WebGL2), false for a desktop core context.
bool IsEsContext();

}  // namespace engine::gfx
