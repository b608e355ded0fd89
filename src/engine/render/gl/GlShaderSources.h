#pragma once
// The built-in shader sources of the OpenGL backend (GLSL shared by 330 core and 300 es).
namespace Engine::GlShaderSources {

// World: meshes (lit or self-illuminated) and per-frame geometry (sprites, particles, trails). Plain
// canvas quads are drawn with it too (identity model, white colour, unlit): a second built-in program
// would cost a software renderer megabytes of compiled code for the same arithmetic.
inline constexpr const char* kWorldVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vLight;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
    vLight = vec3(1.0);
    if (uLit == 1) {
        float diffuse = max(dot(normalize(uNormalMatrix * aNormal), -uLightDirection), 0.0);
        vLight = uAmbient + uLightColor * diffuse;
    }
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
}
)";

inline constexpr const char* kWorldFragment = R"(
in vec3 vLight;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * uColor * vColor * vec4(vLight, 1.0);
}
)";

// Canvas quads with a custom fragment stage. The locations match the world program's, so one vertex
// layout serves both.
inline constexpr const char* kCanvasVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aLocal;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
void main() {
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
}
)";

// What every canvas fragment stage sees before its body (see engine/render/CanvasShader.h).
inline constexpr const char* kCanvasFragmentPrelude = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
uniform sampler2D uTexture;
uniform float uTime;
out vec4 fragColor;
)";

}  // namespace Engine::GlShaderSources
