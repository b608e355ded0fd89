#pragma once
// CanvasShader: custom looks for canvas quads (glows, flowing lights...). A shader is registered once
// under a name with the body of its fragment stage; quads that name it in CanvasQuad::shader are
// drawn with it. The backend compiles it lazily on first use and logs a compile error once, then
// draws those quads with the default shader.
//
// The fragment body is GLSL in the subset shared by desktop GL 3.3 and GLES 3 (no `#version`, no
// precision statements: the backend adds both). It sees:
//   in vec2 vUv;            texture coordinate (origin lower-left)
//   in vec4 vColor;         the quad's colour
//   in vec2 vLocal;         position inside the quad, (0,0) lower-left to (1,1) upper-right
//   uniform sampler2D uTexture;   the quad's texture (white when it has none)
//   uniform float uTime;          unscaled seconds since start
//   out vec4 fragColor;           straight (not premultiplied) alpha
// plus one `uniform vec4 <name>;` per ShaderParam the quads pass; the body declares those itself.
// Example body:
//   uniform vec4 uSpeed;
//   void main() { fragColor = texture(uTexture, vUv) * vColor * (0.5 + 0.5 * sin(uTime * uSpeed.x)); }
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class CanvasShader {
public:
    // Registers or replaces the shader `name`.
    static void Register(std::string name, std::string fragmentBody);
    static bool IsRegistered(std::string_view name);
    // The fragment body, or nullptr when unknown.
    static const std::string* Find(std::string_view name);
    // Bumped by every registration so backends notice replacements.
    static uint64_t Generation();
};

}  // namespace Engine
