#pragma once
// GlProgram: one linked shader program and its uniform locations, all read once right after linking.
// Internal to the OpenGL backend. Sources are written without a #version line; Build adds the one
// of the running context (330 core or 300 es) and the precision statements GLES needs.
#include <epoxy/gl.h>

#include <map>
#include <string>
#include <string_view>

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
    // A lookup in the table made at link time; it never asks the driver.
    GLint Uniform(std::string_view name) const;

private:
    void ReadUniforms();

    GLuint program_ = 0;
    std::map<std::string, GLint, std::less<>> uniforms_;
};

}  // namespace Engine
