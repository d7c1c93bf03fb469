#pragma once
// Shader programs and textures, made the one way the window backend's renderers (the scene's and the
// canvases') both use.

#include <string>

#include "engine/platform/sdl/GlApi.h"

namespace engine::gl {

/// Compiles one stage from a whole source, version line included. On failure: 0, and `error` says
/// "vertex shader: <log>" or "fragment shader: <log>".
GLuint compileShader(GLenum type, const std::string& source, std::string& error);

/// Compiles and links vertex and fragment bodies with the context's version line and `defines` in
/// front. On failure: 0, and `error` says which stage failed or "program link: <log>".
GLuint linkProgram(const char* vertexBody, const char* fragmentBody, std::string& error,
                   const std::string& defines = {});

/// A new 2D texture, bound, with its filters and its wrap (both directions) set; the caller uploads
/// the texels.
GLuint createTexture(GLint minFilter, GLint magFilter, GLint wrap);

}  // namespace engine::gl
