/*
 * Draws queued camera passes and canvas lists through OpenGL into an offscreen framebuffer, then
 * copies the result to the window. A frame runs BeginFrame, which sizes and clears the target,
 * then DrawPass for each camera, DrawCanvas on top, and EndFrame, which presents. All GL objects
 * sit in State, and the draw methods return early if its Init failed. GL settings such as masks,
 * scissor and bound programs persist between calls, so each stage sets what it needs and restores
 * what a later clear or copy depends on. Canvas items are gathered into batches and flushed
 * whenever the shared settings change.
 */
#include "engine/render/gl/GlBackend.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstring>
#include <map>
#include <optional>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/CanvasShader.h"
#include "engine/render/Mesh.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/gl/GlCaches.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlShaderSources.h"

namespace Engine {

namespace {

// Frames between cache sweeps; at 60 frames per second, 120 frames is about two seconds.
constexpr int kSweepEveryFrames = 120;

// The field types must agree with the attribute pointers set up in State::Init, which read this
// struct by offset. The local field runs from 0 to 1 across the quad whatever its uvs are.
struct CanvasVertex {
    glm::vec2 position;
    glm::vec2 uv;
    Color color;
    glm::vec2 local;
};

// A cached build of one registered canvas shader. The generation records which state of the shader
// registry it was built from, so a failed build is not retried every frame.
struct CustomProgram {
    std::unique_ptr<GlProgram> program;
    uint64_t generation = 0;
    bool failed = false;
};

// What consecutive canvas quads must share to be drawn in one call.
struct CanvasBatchKey {
    std::shared_ptr<Texture> texture;
    std::string shader;
    std::optional<Rect> clip;
    std::vector<ShaderParam> params;

    // Textures compare by pointer, so two textures with equal pixels still split a batch.
    // Parameters compare in order, so the same set listed differently splits it too; that costs a
    // draw call but does not change the picture.
    bool SameAs(const CanvasBatchKey& o) const {
        if (texture != o.texture || shader != o.shader || clip.has_value() != o.clip.has_value())
            return false;
        // Both sides are known to agree on having a clip here, so testing one is enough before
        // reading both.
        if (clip && (clip->min != o.clip->min || clip->size != o.clip->size)) return false;
        if (params.size() != o.params.size()) return false;
        for (size_t i = 0; i < params.size(); ++i)
            if (params[i].name != o.params[i].name || params[i].value != o.params[i].value) return false;
        return true;
    }
};

// Colour and alpha use separate factors so that blending does not make the target see-through.
// Drawing alpha 0.5 over an opaque pixel gives 0.5 + 1 * 0.5 = 1 for alpha. Additive leaves the
// stored alpha unchanged.
void SetBlend(BlendMode blend) {
    switch (blend) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

}  // namespace

// Owns the GL objects and the state carried between calls. It is defined here so that the header
// needs no GL types.
struct GlBackend::State {
    std::function<void()> present;
    bool ready = false;
    GlProgram world;
    GlProgram canvas;
    // Keyed by shader name. Map nodes do not move, so a program returned by CanvasProgramFor stays
    // in place when other shaders are added.
    std::map<std::string, CustomProgram, std::less<>> custom;
    GlTextureCache textures;
    GlMeshCache meshes;

    GLuint fbo = 0, colorBuffer = 0, depthBuffer = 0;
    // Size of the allocated storage, which EnsureFramebuffer compares to decide whether to
    // reallocate.
    glm::ivec2 fboSize{0, 0};
    glm::ivec2 frameSize{0, 0};
    // Set by EndFrame and cleared on reallocation; ReadFrame returns null while it is false.
    bool haveFrame = false;
    int64_t frames = 0;

    GLuint geometryVao = 0, geometryVbo = 0;
    GLuint canvasVao = 0, canvasVbo = 0;
    // Vertices waiting for the next FlushCanvas, all belonging to one batch key.
    std::vector<CanvasVertex> canvasVertices;

    // GL ignores the name 0 in these calls, so this also works when Init returned before creating
    // the objects. The programs and caches are destroyed after this body, so the context must
    // still be current then.
    ~State() {
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(1, &colorBuffer);
        glDeleteRenderbuffers(1, &depthBuffer);
        glDeleteBuffers(1, &geometryVbo);
        glDeleteVertexArrays(1, &geometryVao);
        glDeleteBuffers(1, &canvasVbo);
        glDeleteVertexArrays(1, &canvasVao);
    }

    bool Init();
    void EnsureFramebuffer(glm::ivec2 size);
    void DrawMesh(const MeshDraw& draw, const LightSetup& light);
    void DrawGeometry(const GeometryDraw& draw);
    GlProgram& CanvasProgramFor(const std::string& shader);
    void FlushCanvas(const CanvasBatchKey& key, const glm::mat4& projection, glm::vec2 pixelsPerUnit);
    void AddCanvasQuad(const CanvasQuad& quad);
    void AddCanvasText(const CanvasText& text, float scale, CanvasBatchKey& key);
};

// Builds the two built-in programs first and stops if either fails, then records the vertex
// layouts and creates the framebuffer names. Storage for the framebuffer waits for
// EnsureFramebuffer, since no size is known yet. A pending GL error at the end also counts as
// failure.
bool GlBackend::State::Init() {
    std::string error;
    if (!world.Build(GlShaderSources::kWorldVertex, GlShaderSources::kWorldFragment, error) ||
        !canvas.Build(
            GlShaderSources::kCanvasVertex,
            std::string(GlShaderSources::kCanvasFragmentPrelude) + GlShaderSources::kCanvasFragmentDefault,
            error)) {
        Log::Error("render: built-in shaders failed to compile (" + error + ")");
        return false;
    }
    glGenVertexArrays(1, &geometryVao);
    glGenBuffers(1, &geometryVbo);
    // glVertexAttribPointer stores the currently bound array buffer in the bound vertex array, so
    // both must be bound before the pointers are set.
    glBindVertexArray(geometryVao);
    glBindBuffer(GL_ARRAY_BUFFER, geometryVbo);
    const GLsizei gs = sizeof(DrawVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, gs,
                          reinterpret_cast<void*>(offsetof(DrawVertex, position)));
    // Slots match those of the mesh buffers, because both go through the world program. Slot 1
    // holds normals there, which this geometry lacks.
    glDisableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, gs, reinterpret_cast<void*>(offsetof(DrawVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, gs, reinterpret_cast<void*>(offsetof(DrawVertex, color)));

    glGenVertexArrays(1, &canvasVao);
    glGenBuffers(1, &canvasVbo);
    glBindVertexArray(canvasVao);
    glBindBuffer(GL_ARRAY_BUFFER, canvasVbo);
    const GLsizei cs = sizeof(CanvasVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, cs,
                          reinterpret_cast<void*>(offsetof(CanvasVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, cs, reinterpret_cast<void*>(offsetof(CanvasVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, cs,
                          reinterpret_cast<void*>(offsetof(CanvasVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, cs,
                          reinterpret_cast<void*>(offsetof(CanvasVertex, local)));
    glBindVertexArray(0);

    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &colorBuffer);
    glGenRenderbuffers(1, &depthBuffer);
    return glGetError() == GL_NO_ERROR;
}

void GlBackend::State::EnsureFramebuffer(glm::ivec2 size) {
    // A window can report a zero size, for example when minimised, and zero-sized attachments
    // would leave the framebuffer incomplete.
    size = glm::max(size, glm::ivec2(1));
    if (size == fboSize) return;
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("render: the offscreen framebuffer of " + std::to_string(size.x) + "x" +
                   std::to_string(size.y) + " is incomplete; frames will be empty");
    // Recorded even after a failed check, so the error is logged once per size rather than every
    // frame.
    fboSize = size;
    // New storage has undefined contents, so the old frame can no longer be read.
    haveFrame = false;
}

GlBackend::GlBackend(std::function<void()> present) : state_(std::make_unique<State>()) {
    state_->present = std::move(present);
    state_->ready = state_->Init();
    if (state_->ready)
        Log::Info(std::string("render: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
                  " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

// Defined here, where State is complete, because unique_ptr needs the full type to delete it.
GlBackend::~GlBackend() = default;

bool GlBackend::IsReady() const {
    return state_->ready;
}

void GlBackend::BeginFrame(glm::ivec2 size) {
    State& s = *state_;
    if (!s.ready) return;
    s.EnsureFramebuffer(size);
    // Uses the clamped size, so later divisions and copies work with at least 1x1.
    s.frameSize = s.fboSize;
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    glViewport(0, 0, s.fboSize.x, s.fboSize.y);
    // glClear obeys the scissor box and the write masks, so both are reset first; otherwise parts
    // of the previous frame could survive.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Expects the world program to be in use, with its view and projection already set by DrawPass.
void GlBackend::State::DrawMesh(const MeshDraw& draw, const LightSetup& light) {
    // Fetched before the vertex array is bound below, because an upload inside Get leaves vertex
    // array 0 bound.
    const GlMeshBuffers& buffers = meshes.Get(draw.mesh);
    if (buffers.indexCount == 0) return;
    const Material& m = *draw.material;
    glUniformMatrix4fv(world.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(draw.model));
    // Normals need the inverse transpose to stay perpendicular under uneven scale: a model scaled
    // by (2, 1, 1) scales normals by (0.5, 1, 1). A model matrix with a zero scale has no inverse.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(draw.model));
    glUniformMatrix3fv(world.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4f(world.Uniform("uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform1i(world.Uniform("uLit"), m.shading == Shading::Lit ? 1 : 0);
    glUniform4f(world.Uniform("uUvTransform"), m.textureScale.x, m.textureScale.y, m.textureOffset.x,
                m.textureOffset.y);
    glUniform3f(world.Uniform("uLightDirection"), light.direction.x, light.direction.y, light.direction.z);
    const Color lc = light.color;
    glUniform3f(world.Uniform("uLightColor"), lc.r * light.intensity, lc.g * light.intensity,
                lc.b * light.intensity);
    glUniform3f(world.Uniform("uAmbient"), light.ambient.r, light.ambient.g, light.ambient.b);
    glBindTexture(GL_TEXTURE_2D, textures.Get(m.texture ? m.texture : Texture::White()));
    glBindVertexArray(buffers.vao);
    // Mesh vertex arrays leave slot 3 disabled, so the shader reads this constant instead. The
    // value belongs to the context and not to the vertex array, so it is set for each draw.
    glVertexAttrib4f(3, 1, 1, 1, 1);
    glDrawElements(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr);
}

// Vertices arrive in world space with their colours baked in, so the model matrix is identity and
// the tint white. Each uniform a preceding DrawMesh may have changed in the shared program is set
// again here.
void GlBackend::State::DrawGeometry(const GeometryDraw& draw) {
    const glm::mat4 identity(1.0f);
    glUniformMatrix4fv(world.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(identity));
    glUniform4f(world.Uniform("uColor"), 1, 1, 1, 1);
    glUniform1i(world.Uniform("uLit"), 0);
    glUniform4f(world.Uniform("uUvTransform"), 1, 1, 0, 0);
    glBindTexture(GL_TEXTURE_2D, textures.Get(draw.texture ? draw.texture : Texture::White()));
    glBindVertexArray(geometryVao);
    glBindBuffer(GL_ARRAY_BUFFER, geometryVbo);
    // Replaces the whole buffer on each draw, so one buffer can serve all geometry in turn.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(draw.vertices.size() * sizeof(DrawVertex)), draw.vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(draw.vertices.size()));
}

void GlBackend::DrawPass(const CameraPass& pass) {
    State& s = *state_;
    if (!s.ready || pass.viewport.z <= 0 || pass.viewport.w <= 0) return;
    glViewport(pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
    glScissor(pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
    // The viewport alone does not limit glClear. The scissor keeps a camera covering part of the
    // screen from wiping what others drew. Clear modes other than the two below keep both colour
    // and depth.
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (pass.clear == ClearMode::Color) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.clear == ClearMode::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    // Uniform calls act on the program in use, so this comes before them.
    s.world.Use();
    const glm::mat4 viewProjection = pass.projection * pass.view;
    glUniformMatrix4fv(s.world.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(s.world.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);

    // Opaque: depth tested and written, back faces culled (meshes wind clockwise as seen from the
    // front once projected, see engine/render/Mesh.h).
    glEnable(GL_DEPTH_TEST);
    // The depth buffer clears to 1.0, and less-or-equal still accepts a surface lying exactly at
    // that depth. Among equal depths the later draw wins.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    SetBlend(BlendMode::Opaque);
    for (const MeshDraw& draw : pass.opaque) s.DrawMesh(draw, pass.light);

    // Transparent: depth tested but not written, both sides (sprites and ribbons have no back).
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Drawn strictly in list order, since blending depends on it and no depth is written to sort
    // things out. Meshes and loose geometry are mixed in one list for that reason.
    for (const TransparentDraw& item : pass.transparent) {
        if (const auto* mesh = std::get_if<MeshDraw>(&item.draw)) {
            SetBlend(mesh->material->blend);
            s.DrawMesh(*mesh, pass.light);
        } else {
            const auto& geometry = std::get<GeometryDraw>(item.draw);
            SetBlend(geometry.blend);
            s.DrawGeometry(geometry);
        }
    }
    // Depth writes must be back on for a later depth clear to have any effect.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Returns the program for a shader name, building it on first use and falling back to the default
// when it is unregistered or does not compile. An empty name means the default.
GlProgram& GlBackend::State::CanvasProgramFor(const std::string& shader) {
    if (shader.empty()) return canvas;
    const std::string* body = CanvasShader::Find(shader);
    if (!body) {
        // Adding an entry for the unknown name makes the warning appear once and not on every
        // flush.
        auto [it, added] = custom.try_emplace(shader);
        if (added)
            Log::Warning("render: canvas shader \"" + shader + "\" is not registered; drawing it plainly");
        it->second.failed = true;
        return canvas;
    }
    CustomProgram& entry = custom[shader];
    if (entry.generation != CanvasShader::Generation()) {
        // Registrations may have replaced it; rebuild once per change of the registry.
        entry.generation = CanvasShader::Generation();
        entry.failed = false;
        auto program = std::make_unique<GlProgram>();
        std::string error;
        if (program->Build(GlShaderSources::kCanvasVertex,
                           std::string(GlShaderSources::kCanvasFragmentPrelude) + *body, error)) {
            entry.program = std::move(program);
        } else {
            entry.program.reset();
            entry.failed = true;
            Log::Error("render: canvas shader \"" + shader + "\" does not compile; drawing it plainly (" +
                       error + ")");
        }
    }
    return entry.failed || !entry.program ? canvas : *entry.program;
}

// Draws the gathered vertices with the settings of their key and empties the list. Relies on
// DrawCanvas having bound the canvas vertex array, and does nothing when no vertices wait, so
// callers may flush freely.
void GlBackend::State::FlushCanvas(const CanvasBatchKey& key, const glm::mat4& projection,
                                   glm::vec2 pixelsPerUnit) {
    if (canvasVertices.empty()) return;
    GlProgram& program = CanvasProgramFor(key.shader);
    program.Use();
    glUniformMatrix4fv(program.Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1i(program.Uniform("uTexture"), 0);
    glUniform1f(program.Uniform("uTime"), float(Time::UnscaledTime()));
    for (const ShaderParam& p : key.params)
        glUniform4f(program.Uniform(p.name), p.value.x, p.value.y, p.value.z, p.value.w);
    glBindTexture(GL_TEXTURE_2D, textures.Get(key.texture ? key.texture : Texture::White()));
    if (key.clip) {
        // Scissor boxes are whole pixels, so the clip is rounded outwards to keep partly covered
        // edges. With 1.5 pixels per unit, a clip from 10.3 to 20.3 spans 15.45 to 30.45 and
        // becomes 15 to 31, a width of 16.
        const glm::vec2 lo = glm::floor(key.clip->min * pixelsPerUnit);
        const glm::vec2 hi = glm::ceil(key.clip->Max() * pixelsPerUnit);
        glEnable(GL_SCISSOR_TEST);
        // A negative width or height is a GL error and would leave the previous box in force, so
        // an inverted clip becomes empty.
        glScissor(int(lo.x), int(lo.y), std::max(0, int(hi.x - lo.x)), std::max(0, int(hi.y - lo.y)));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    // The array buffer binding is not part of the vertex array, so it has to be bound again before
    // the upload.
    glBindBuffer(GL_ARRAY_BUFFER, canvasVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(canvasVertices.size() * sizeof(CanvasVertex)),
                 canvasVertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(canvasVertices.size()));
    canvasVertices.clear();
}

void GlBackend::State::AddCanvasQuad(const CanvasQuad& quad) {
    static const glm::vec2 local[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Splits the quad along the diagonal from corner 0 to corner 2; corners, uvs and local
    // positions share the same index order.
    for (int i : {0, 1, 2, 0, 2, 3})
        canvasVertices.push_back({quad.corners[i], quad.uvs[i], quad.color, local[i]});
}

// Renders the text to a texture, stores it in the key and appends one quad. If no texture results,
// nothing is appended, and the next flush skips the empty batch.
void GlBackend::State::AddCanvasText(const CanvasText& text, float scale, CanvasBatchKey& key) {
    // Rasterise at the size the text has on screen, then map the texture back to reference pixels.
    const TextStyle style{std::max(1, int(std::lround(text.fontSize * scale))), text.bold};
    // Wrapping happens in rasterised pixels, so the width is scaled like the font; 0 stands for no
    // wrapping.
    const float wrapWidth = text.overflow == TextOverflow::Wrap ? text.rect.size.x * scale : 0.0f;
    key.texture =
        TextRenderer::Instance().RenderBlock(text.text, style, wrapWidth, text.alignH, text.lineSpacing);
    if (!key.texture) return;
    // At scale 1.5 a 16-unit font is rasterised at 24 pixels, and a 90x30 texture then covers
    // 60x20 canvas units.
    const glm::vec2 size = glm::vec2(key.texture->Width(), key.texture->Height()) / scale;
    // Starts at the left and bottom edges; the cases below move it for other alignments. Canvas y
    // points up, so top alignment measures down from the maximum.
    glm::vec2 lo = text.rect.min;
    if (text.alignH == TextAlignH::Center) lo.x = text.rect.Center().x - size.x * 0.5f;
    if (text.alignH == TextAlignH::Right) lo.x = text.rect.Max().x - size.x;
    if (text.alignV == TextAlignV::Top) lo.y = text.rect.Max().y - size.y;
    if (text.alignV == TextAlignV::Middle) lo.y = text.rect.Center().y - size.y * 0.5f;
    CanvasQuad quad = CanvasQuad::FromRect(Rect{lo, size});
    // Transformed after alignment, so rotation and scale apply to the placed block as a whole.
    for (auto& corner : quad.corners) corner = glm::vec2(text.transform * glm::vec3(corner, 1.0f));
    quad.color = text.color;
    AddCanvasQuad(quad);
}

void GlBackend::DrawCanvas(const CanvasDrawList& list) {
    State& s = *state_;
    if (!s.ready || list.Items().empty() || list.canvasSize.x <= 0 || list.canvasSize.y <= 0) return;
    glViewport(0, 0, s.frameSize.x, s.frameSize.y);
    // Canvas items are layered purely by list order, so depth testing and writing are off.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    SetBlend(BlendMode::Alpha);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(s.canvasVao);
    // Maps canvas units to the whole frame with the origin at the bottom left, matching GL's
    // scissor coordinates.
    const glm::mat4 projection = glm::ortho(0.0f, list.canvasSize.x, 0.0f, list.canvasSize.y, -1.0f, 1.0f);
    const glm::vec2 pixelsPerUnit = glm::vec2(s.frameSize) / list.canvasSize;
    // Without a positive scale factor, the vertical pixel ratio is used, for example 720 / 1080 =
    // 0.667.
    const float textScale = list.scaleFactor > 0 ? list.scaleFactor : pixelsPerUnit.y;

    CanvasBatchKey current;
    for (const CanvasItem& item : list.Items()) {
        CanvasBatchKey next;
        if (const auto* quad = std::get_if<CanvasQuad>(&item)) {
            next = {quad->texture, quad->shader, quad->clip, quad->params};
            // Pending vertices belong to the old key, so they must be drawn before this quad is
            // added. Consecutive quads with equal keys share one call; equal quads separated by a
            // different item do not, which keeps the layering right.
            if (!next.SameAs(current)) s.FlushCanvas(current, projection, pixelsPerUnit);
            current = std::move(next);
            s.AddCanvasQuad(*quad);
        } else {
            const auto& text = std::get<CanvasText>(item);
            // Text brings its own texture, so the batch before it always ends here, before
            // AddCanvasText appends its quad.
            s.FlushCanvas(current, projection, pixelsPerUnit);
            next.clip = text.clip;
            s.AddCanvasText(text, textScale, next);
            current = std::move(next);
        }
    }
    // The last batch has no following item to trigger its flush.
    s.FlushCanvas(current, projection, pixelsPerUnit);
    // The last clip would otherwise also cut off the copy to the window in EndFrame.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void GlBackend::EndFrame() {
    State& s = *state_;
    if (!s.ready) return;
    s.haveFrame = true;
    // Sweeping runs before the present check, so offscreen use releases GPU copies as well.
    if (++s.frames % kSweepEveryFrames == 0) {
        s.textures.Sweep();
        s.meshes.Sweep();
    }
    if (!s.present) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Source and destination have the same size, so pixels are copied one to one without
    // filtering.
    glBlitFramebuffer(0, 0, s.frameSize.x, s.frameSize.y, 0, 0, s.frameSize.x, s.frameSize.y,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    s.present();
    // Binding the offscreen target again keeps later GL calls away from the window's framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
}

std::shared_ptr<Texture> GlBackend::ReadFrame() {
    State& s = *state_;
    if (!s.ready || !s.haveFrame) return nullptr;
    const int w = s.frameSize.x, h = s.frameSize.y;
    // GL returns the bottom row first, whereas the texture wants the top row first. With 3 rows,
    // the loop below fills row 0 from row 2, row 1 from itself and row 2 from row 0.
    std::vector<uint8_t> bottomUp(size_t(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
    // Rows are packed tightly to match the buffer size, whatever alignment was set before.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    const size_t row = size_t(w) * 4;
    for (int y = 0; y < h; ++y) std::memcpy(&topDown[row * y], &bottomUp[row * (h - 1 - y)], row);
    return Texture::FromPixels(w, h, std::move(topDown), "frame");
}

}  // namespace Engine
