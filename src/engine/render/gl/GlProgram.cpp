/*
 * Turns two shader bodies into a linked GL program and a table of its uniform locations. Build
 * compiles each stage with a version header in front, links them, and on success swaps the result
 * in and fills the table that Uniform searches. A failure at any step frees what was created so
 * far and reports the log through the error string.
 */
#include "engine/render/gl/GlProgram.h"

#include <vector>

namespace Engine {

namespace {

std::string Header(GLenum stage) {
    // GLSL wants #version ahead of the other code, so the header goes in front of the body. ES
    // fragment shaders have no default float precision and must declare one.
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
    // At least one zeroed char, so that an empty log still reads as a terminated string.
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
    // An attached shader is only marked for deletion here; GL frees it when the program goes, so
    // both outcomes of the link are covered.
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
    // The old program is dropped only now, so a failed rebuild leaves the previous one and its
    // uniform table in use.
    if (program_) glDeleteProgram(program_);
    program_ = program;
    ReadUniforms();
    return true;
}

void GlProgram::ReadUniforms() {
    uniforms_.clear();
    GLint count = 0, longest = 0;
    glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program_, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    std::vector<char> name(std::max(longest, 1));
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program_, GLuint(i), GLsizei(name.size()), &length, &size, &type, name.data());
        std::string uniform(name.data(), size_t(length));
        // GL lists an array under its first element, so "uItems[0]" is stored as "uItems"; both
        // names give the same location.
        if (uniform.size() > 3 && uniform.ends_with("[0]")) uniform.resize(uniform.size() - 3);
        uniforms_.emplace(uniform, glGetUniformLocation(program_, uniform.c_str()));
    }
}

GLint GlProgram::Uniform(std::string_view name) const {
    // The map's transparent comparator lets a string_view be searched without building a
    // std::string.
    auto it = uniforms_.find(name);
    return it == uniforms_.end() ? -1 : it->second;
}

}  // namespace Engine
