/*
 * Turns a vertex and a fragment body into one linked GL program. Build passes each body through
 * Compile, links the two shaders and swaps the result in only on success, so a failed rebuild
 * leaves the earlier program and its cached locations in place. Uniform fills that cache on
 * demand. Calls that reach GL need a current context, including the destructor of a built program.
 */
#include "engine/render/gl/GlProgram.h"

#include <vector>

namespace Engine {

namespace {

// GLSL wants the version line ahead of the code, and an ES fragment stage has no default float
// precision.
std::string Header(GLenum stage) {
    if (epoxy_is_desktop_gl()) return "#version 330 core\n";
    std::string header = "#version 300 es\n";
    if (stage == GL_FRAGMENT_SHADER) header += "precision highp float;\nprecision highp int;\n";
    return header;
}

GLuint Compile(GLenum stage, const std::string& body, std::string& error) {
    const std::string source = Header(stage) + body;
    const char* text = source.c_str();
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so log.data() is a terminated string even when GL reports a length
    // of 0.
    std::vector<char> log(std::max(length, 1));
    glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage: " + log.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const std::string& vertexBody, const std::string& fragmentBody, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The linked program no longer needs the shader objects; GL keeps attached ones until the
    // program itself is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(std::max(length, 1));
        glGetProgramInfoLog(program, GLsizei(log.size()), nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(program);
        return false;
    }
    if (program_) glDeleteProgram(program_);
    program_ = program;
    // Locations belong to one linked program, so those of the replaced one must not survive.
    uniforms_.clear();
    return true;
}

GLint GlProgram::Uniform(const std::string& name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint location = glGetUniformLocation(program_, name.c_str());
    // A location of -1 is cached too, so a missing name is also looked up only once.
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace Engine
