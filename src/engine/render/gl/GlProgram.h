#pragma once
// GlProgram: one linked shader program and its uniform locations, looked up once by name.
// Internal to the OpenGL backend. Sources are written without a #version line; Build adds the one
// of the running context (330 core or 300 es) and the precision statements GLES needs.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace Engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with `error` set (the compiler's log) on failure.
    bool Build(const std::string& vertexBody, const std::string& fragmentBody, std::string& error);
    bool IsValid() const { return program_ != 0; }
    void Use() const { glUseProgram(program_); }
    // Location of a uniform (-1 when the program has none of that name; setting -1 is ignored by GL).
    GLint Uniform(const std::string& name);

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace Engine
