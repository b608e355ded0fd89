/*
 * Draws camera passes and canvases with OpenGL, either straight into the window or into an
 * offscreen framebuffer that can be read back. A frame runs BeginFrame, then DrawPass and
 * DrawCanvas calls, then EndFrame; ReadFrame works after that when frames are kept. The methods
 * share one State, which owns the programs, buffers, caches and frame flags. The black clear is
 * put off until something needs it, so a camera or canvas backdrop that covers the whole frame can
 * supply the only full clear.
 */
#include "engine/render/gl/GlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <span>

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

constexpr int kSweepEveryFrames = 120;

// One corner of a canvas triangle, its position in canvas units after any transform. Init
// describes this layout to OpenGL, so the two must change together.
struct CanvasVertex {
    glm::vec2 position;
    glm::vec2 uv;
    Color color;
    glm::vec2 local;
};

// A failed build is remembered as well as a good one, so a broken shader is not compiled again for
// each quad that names it. generation records the state of the CanvasShader registry the entry was
// built from; a different value there makes CustomProgramFor rebuild it.
struct CustomProgram {
    std::unique_ptr<GlProgram> program;
    GLint projection = -1, texture = -1, time = -1;  // resolved once it is linked
    uint64_t generation = 0;
    bool failed = false;
};

// What consecutive canvas quads must share to be drawn in one call. It points into the draw list
// (which outlives the drawing) and compares texture ids and programs, so building one per quad
// copies and allocates nothing.
struct CanvasBatchKey {
    const std::shared_ptr<Texture>* texture = nullptr;  // null: white
    const CustomProgram* program = nullptr;             // null: the world program, as plain quads
    const std::optional<Rect>* clip = nullptr;
    const std::vector<ShaderParam>* params = nullptr;

    // Gives 0 both for a null pointer and for a pointer to an empty texture, so untextured quads
    // from different items can share a batch.
    uint64_t TextureId() const { return texture && *texture ? (*texture)->Id() : 0; }
    bool SameAs(const CanvasBatchKey& o) const {
        if (TextureId() != o.TextureId() || program != o.program) return false;
        const bool clipped = clip && clip->has_value(), otherClipped = o.clip && o.clip->has_value();
        if (clipped != otherClipped) return false;
        if (clipped && ((*clip)->min != (*o.clip)->min || (*clip)->size != (*o.clip)->size)) return false;
        const size_t count = params ? params->size() : 0;
        if (count != (o.params ? o.params->size() : 0)) return false;
        for (size_t i = 0; i < count; ++i)
            if ((*params)[i].name != (*o.params)[i].name || (*params)[i].value != (*o.params)[i].value)
                return false;
        return true;
    }
};

// Uniform locations of the world program, resolved once after linking.
struct WorldUniforms {
    GLint viewProjection = -1, texture = -1, model = -1, normalMatrix = -1, color = -1, lit = -1,
          uvTransform = -1, lightDirection = -1, lightColor = -1, ambient = -1;

    void Resolve(const GlProgram& p) {
        viewProjection = p.Uniform("uViewProjection");
        texture = p.Uniform("uTexture");
        model = p.Uniform("uModel");
        normalMatrix = p.Uniform("uNormalMatrix");
        color = p.Uniform("uColor");
        lit = p.Uniform("uLit");
        uvTransform = p.Uniform("uUvTransform");
        lightDirection = p.Uniform("uLightDirection");
        lightColor = p.Uniform("uLightColor");
        ambient = p.Uniform("uAmbient");
    }
};

// The window pixels of a plain, opaque, axis-aligned quad (inside its clip), which can be cleared
// instead of shaded: the pixels whose centres lie inside it, as rasterising would cover. Nothing for
// any other quad.
std::optional<glm::ivec4> SolidRectPixels(const CanvasQuad& q, glm::vec2 pixelsPerUnit, glm::ivec2 frame) {
    const glm::vec2* c = q.corners;
    // Corners run lower left, lower right, upper right, upper left. The strict comparisons turn
    // away mirrored and empty quads.
    const bool axisAligned = c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x &&
                             c[0].x < c[1].x && c[0].y < c[3].y;
    if (q.texture || !q.shader.empty() || q.color.a < 1.0f || !axisAligned) return std::nullopt;
    // A pixel's centre sits at its index plus 0.5, so ceil(edge - 0.5) is the first pixel whose
    // centre is at or past the edge: 10.5 gives 10, 10.6 gives 11. hi is exclusive, so an upper
    // edge at 20.4 gives 20 and makes 19 the last pixel. Quads that share an edge get the same
    // number there and neither overlap nor leave a gap.
    glm::ivec2 lo(glm::ceil(c[0] * pixelsPerUnit - 0.5f)), hi(glm::ceil(c[2] * pixelsPerUnit - 0.5f));
    if (q.clip) {  // the scissor a batch with this clip would get
        lo = glm::max(lo, glm::ivec2(glm::floor(q.clip->min * pixelsPerUnit)));
        hi = glm::min(hi, glm::ivec2(glm::ceil(q.clip->Max() * pixelsPerUnit)));
    }
    lo = glm::clamp(lo, glm::ivec2(0), frame);
    // Clamping hi against lo keeps the size from going negative. A quad wholly outside its clip or
    // the frame still returns a rectangle, with no width or height, which callers can tell from a
    // quad that needs shading.
    hi = glm::clamp(hi, lo, frame);
    return glm::ivec4(lo, hi - lo);
}

void SetBlend(BlendMode blend) {
    switch (blend) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that the frame's alpha stays whole. Drawing alpha 0.5
            // over a frame alpha of 1 gives 0.5 + 1 * 0.5 = 1; with GL_SRC_ALPHA for alpha too it
            // would be 0.25 + 0.5 = 0.75, and a frame read back would come out partly transparent.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

// What the world program and the context were last given within a pass, so that each draw sets
// only what differs from the draw before it (consecutive pieces usually share a material).
struct WorldDrawState {
    const Material* material = nullptr;  // whose colour, shading and texture are set; null: none
    // This flag and a non-null material exclude each other: both kinds of draw write the same
    // colour, lighting and UV uniforms, so setting up one forgets the other.
    bool geometry = false;               // the uniforms of per-frame geometry are set
    GLuint texture = 0;
    GLuint vao = 0;
};

}  // namespace

struct GlBackend::State {
    std::function<void()> present;
    bool ready = false;
    GlProgram world;
    WorldUniforms worldUniforms;
    WorldDrawState drawn;  // forgotten at the start of each pass and canvas
    // Batch keys point at the entries. A std::map keeps its elements in place when others are
    // added, so a pending key stays valid while a new shader is entered.
    std::map<std::string, CustomProgram, std::less<>> custom;
    GlTextureCache textures;
    GlMeshCache meshes;

    // Frames go straight to the window unless they are kept for screenshots (or there is no window):
    // then they are drawn into the offscreen framebuffer, which is copied to the window.
    bool keepFrames = false;
    GLuint fbo = 0, colorBuffer = 0, depthBuffer = 0;
    glm::ivec2 fboSize{0, 0};
    glm::ivec2 frameSize{0, 0};
    bool haveFrame = false;              // the offscreen framebuffer holds a finished frame
    bool frameCleared = false;           // this frame was cleared whole (to black, or by a camera)
    std::shared_ptr<Texture> readFrame;  // the finished frame once read back, until the next one starts
    int64_t frames = 0;

    GLuint geometryVao = 0, geometryVbo = 0;
    GLuint canvasVao = 0, canvasVbo = 0;
    std::vector<CanvasVertex> canvasVertices;
    std::shared_ptr<Texture> textTexture;  // the pending text batch's texture
    bool usingWorldProgram = false;        // while drawing a canvas: the world program is in use

    // The OpenGL context must still be current here. Names left at 0 by an Init that stopped early
    // are ignored by the glDelete functions.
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
    void ClearFrame();  // the frame's black clear, once, unless a camera cleared the whole frame
    // A canvas opening with one opaque colour over the whole of a frame nothing has drawn on yet
    // (a screen's backdrop) replaces the black clear: one full-frame clear instead of two. True
    // when `first` was drawn so.
    bool ClearFrameToBackdrop(const CanvasItem& first, glm::vec2 pixelsPerUnit);
    void SetLight(const LightSetup& light);
    void BindTexture(GLuint name);
    void BindVertexArray(GLuint vao);
    void DrawMesh(const MeshDraw& draw);
    void DrawGeometry(const GeometryDraw& draw, std::span<const DrawVertex> vertices);
    const CustomProgram* CustomProgramFor(const std::string& shader);
    void UseWorldProgramForCanvas(const glm::mat4& projection);
    void FlushCanvas(const CanvasBatchKey& key, const glm::mat4& projection, glm::vec2 pixelsPerUnit);
    void AddCanvasQuad(const CanvasQuad& quad);
    void AddCanvasText(const CanvasText& text, float scale);
};

// Builds the world program and the two vertex layouts, one for camera geometry and one for
// canvases. Returning false leaves the backend not ready, and its frame and drawing methods then
// do nothing.
bool GlBackend::State::Init() {
    std::string error;
    if (!world.Build(GlShaderSources::kWorldVertex, GlShaderSources::kWorldFragment, error)) {
        Log::Error("render: built-in shaders failed to compile (" + error + ")");
        return false;
    }
    worldUniforms.Resolve(world);
    glGenVertexArrays(1, &geometryVao);
    glGenBuffers(1, &geometryVbo);
    glBindVertexArray(geometryVao);
    // glVertexAttribPointer records the buffer bound at the time of the call, so the buffer must
    // be bound before the attributes are described.
    glBindBuffer(GL_ARRAY_BUFFER, geometryVbo);
    const GLsizei gs = sizeof(DrawVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, gs,
                          reinterpret_cast<void*>(offsetof(DrawVertex, position)));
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
    glDisableVertexAttribArray(1);  // the world program's normal: unused unlit
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, cs, reinterpret_cast<void*>(offsetof(CanvasVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, cs,
                          reinterpret_cast<void*>(offsetof(CanvasVertex, color)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, cs,
                          reinterpret_cast<void*>(offsetof(CanvasVertex, local)));
    glBindVertexArray(0);

    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &colorBuffer);
    glGenRenderbuffers(1, &depthBuffer);
    return glGetError() == GL_NO_ERROR;
}

void GlBackend::State::EnsureFramebuffer(glm::ivec2 size) {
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
    // Recorded even when the framebuffer is incomplete, so the error is logged once per size
    // change and not each frame. The new storage holds no defined picture, hence haveFrame is
    // dropped too.
    fboSize = size;
    haveFrame = false;
}

// An empty present function means there is no window. Frames then have nowhere to go but the
// offscreen framebuffer, so keepFrames starts on. present must be stored before keepFrames is
// worked out from it.
GlBackend::GlBackend(std::function<void()> present) : state_(std::make_unique<State>()) {
    state_->present = std::move(present);
    state_->keepFrames = !state_->present;
    state_->ready = state_->Init();
    if (state_->ready)
        Log::Info(std::string("render: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
                  " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

GlBackend::~GlBackend() = default;

bool GlBackend::IsReady() const {
    return state_->ready;
}

// Without a window, keeping cannot be switched off. Change this between frames: BeginFrame picks
// the render target by the flag, and EndFrame reads it again to decide whether to copy the
// framebuffer to the window.
void GlBackend::KeepFrames(bool keep) {
    State& s = *state_;
    s.keepFrames = keep || !s.present;
}

void GlBackend::BeginFrame(glm::ivec2 size) {
    State& s = *state_;
    if (!s.ready) return;
    s.readFrame.reset();
    if (s.keepFrames) {
        s.EnsureFramebuffer(size);
        s.frameSize = s.fboSize;
    } else {
        s.haveFrame = false;
        s.frameSize = glm::max(size, glm::ivec2(1));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, s.keepFrames ? s.fbo : 0);
    glViewport(0, 0, s.frameSize.x, s.frameSize.y);
    glDisable(GL_SCISSOR_TEST);
    // glClear obeys the depth and colour masks as well as the scissor, so all are opened before
    // the first clear.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearDepth(1.0);
    s.frameCleared = false;  // a camera clearing the whole frame makes the black clear unneeded
}

// Passes, canvases and EndFrame all come through here, so a frame that nothing drew on still ends
// black. After the first clear the calls return at once.
void GlBackend::State::ClearFrame() {
    if (frameCleared) return;
    frameCleared = true;
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

bool GlBackend::State::ClearFrameToBackdrop(const CanvasItem& first, glm::vec2 pixelsPerUnit) {
    if (frameCleared) return false;
    const auto* quad = std::get_if<CanvasQuad>(&first);
    const auto solid = quad ? SolidRectPixels(*quad, pixelsPerUnit, frameSize) : std::nullopt;
    // The quad must cover the frame exactly. A 1920x1080 canvas on a 1280x720 frame has 2/3 pixel
    // per unit, so its far corner lands on (1280, 720) and a full-size backdrop qualifies. One
    // that falls a pixel short goes through DrawCanvas's loop instead.
    if (!solid || *solid != glm::ivec4(0, 0, frameSize.x, frameSize.y)) return false;
    frameCleared = true;
    glDisable(GL_SCISSOR_TEST);
    glClearColor(quad->color.r, quad->color.g, quad->color.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

void GlBackend::State::SetLight(const LightSetup& light) {
    const WorldUniforms& u = worldUniforms;
    glUniform3f(u.lightDirection, light.direction.x, light.direction.y, light.direction.z);
    const Color lc = light.color;
    glUniform3f(u.lightColor, lc.r * light.intensity, lc.g * light.intensity, lc.b * light.intensity);
    glUniform3f(u.ambient, light.ambient.r, light.ambient.g, light.ambient.b);
}

void GlBackend::State::BindTexture(GLuint name) {
    if (drawn.texture == name) return;
    glBindTexture(GL_TEXTURE_2D, name);
    drawn.texture = name;
}

void GlBackend::State::BindVertexArray(GLuint vao) {
    if (drawn.vao == vao) return;
    glBindVertexArray(vao);
    drawn.vao = vao;
}

void GlBackend::State::DrawMesh(const MeshDraw& draw) {
    const GlMeshBuffers& buffers = meshes.Get(draw.mesh);
    if (buffers.indexCount == 0) return;
    const WorldUniforms& u = worldUniforms;
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(draw.model));
    // The inverse transpose keeps normals perpendicular to surfaces under uneven scaling: a model
    // scaled by (2, 1, 1) scales normals by (0.5, 1, 1), where the model matrix itself would tilt
    // them.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(draw.model));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    // Materials are told apart by address, so one must not be edited between draws of the same
    // pass. The matrices above belong to the single draw and are set each time.
    if (drawn.material != draw.material) {
        const Material& m = *draw.material;
        glUniform4f(u.color, m.color.r, m.color.g, m.color.b, m.color.a);
        glUniform1i(u.lit, m.shading == Shading::Lit ? 1 : 0);
        glUniform4f(u.uvTransform, m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);
        BindTexture(textures.Get(m.texture ? m.texture : Texture::White()));
        drawn.material = draw.material;
        drawn.geometry = false;
    }
    BindVertexArray(buffers.vao);
    glDrawElements(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr);
}

// Vertices arrive in world space with their own colours, so the model matrix is the identity and
// the uniform colour white. Consecutive geometry draws set these once, until a mesh draw clears
// the flag.
void GlBackend::State::DrawGeometry(const GeometryDraw& draw, std::span<const DrawVertex> vertices) {
    if (!drawn.geometry) {
        const glm::mat4 identity(1.0f);
        const WorldUniforms& u = worldUniforms;
        glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(identity));
        glUniform4f(u.color, 1, 1, 1, 1);
        glUniform1i(u.lit, 0);
        glUniform4f(u.uvTransform, 1, 1, 0, 0);
        drawn.geometry = true;
        drawn.material = nullptr;
    }
    bool opaqueTexture = false;
    BindTexture(textures.Get(draw.texture ? draw.texture : Texture::White(), opaqueTexture));
    // Alpha blending of opaque pixels (a backdrop picture) gives the picture itself: drawn without
    // blending, the renderer reads nothing back from the frame.
    const bool opaque =
        draw.blend == BlendMode::Alpha && opaqueTexture &&
        std::all_of(vertices.begin(), vertices.end(), [](const DrawVertex& v) { return v.color.a >= 1.0f; });
    // A single vertex with alpha below 1 keeps blending on. The vertices are scanned only after
    // the blend mode and the texture have passed.
    SetBlend(opaque ? BlendMode::Opaque : draw.blend);
    BindVertexArray(geometryVao);
    glBindBuffer(GL_ARRAY_BUFFER, geometryVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(DrawVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
}

// Clears the camera's viewport, sets the state shared by the pass, then draws opaque meshes before
// transparent pieces, so that the depth they leave hides whatever lies behind them.
void GlBackend::DrawPass(const CameraPass& pass) {
    State& s = *state_;
    if (!s.ready || pass.viewport.z <= 0 || pass.viewport.w <= 0) return;
    // In a 1280x720 frame, a viewport of (0, 0, 1280, 720) covers everything, while (0, 0, 640,
    // 720) leaves the right half undrawn, so the black clear must come first.
    const bool wholeFrame = pass.viewport.x <= 0 && pass.viewport.y <= 0 &&
                            pass.viewport.x + pass.viewport.z >= s.frameSize.x &&
                            pass.viewport.y + pass.viewport.w >= s.frameSize.y;
    if (pass.clear == ClearMode::Color && wholeFrame)
        s.frameCleared = true;  // its own clear below covers everything
    else
        s.ClearFrame();
    glViewport(pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
    // glClear ignores the viewport and would wipe other cameras' areas; the scissor confines it.
    glScissor(pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (pass.clear == ClearMode::Color) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.clear == ClearMode::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    s.world.Use();
    // Canvas drawing changes the program's uniforms and the bindings without updating this record,
    // so it cannot be carried over from an earlier pass.
    s.drawn = WorldDrawState{};
    glUniformMatrix4fv(s.worldUniforms.viewProjection, 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
    glUniform1i(s.worldUniforms.texture, 0);
    s.SetLight(pass.light);
    glActiveTexture(GL_TEXTURE0);
    glVertexAttrib4f(3, 1, 1, 1, 1);  // meshes have no colours of their own: the attribute reads white

    // Opaque: depth tested and written, back faces culled (meshes wind clockwise as seen from the
    // front once projected, see engine/render/Mesh.h).
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    SetBlend(BlendMode::Opaque);
    for (const MeshDraw& draw : pass.opaque) s.DrawMesh(draw);

    // Transparent: depth tested but not written, both sides (sprites and ribbons have no back).
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Without depth writes, later pieces simply cover earlier ones, so the list must already be in
    // back-to-front order; nothing is sorted here.
    for (const TransparentDraw& item : pass.transparent) {
        if (const auto* mesh = std::get_if<MeshDraw>(&item.draw)) {
            SetBlend(mesh->material->blend);
            s.DrawMesh(*mesh);
        } else {
            const auto& geometry = std::get<GeometryDraw>(item.draw);
            s.DrawGeometry(geometry, pass.VerticesOf(geometry));
        }
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// The program of a custom canvas shader; nullptr draws with the default one. Only quads that name a
// shader come here: the usual quad never looks a name up.
const CustomProgram* GlBackend::State::CustomProgramFor(const std::string& shader) {
    auto found = custom.find(shader);
    if (found != custom.end() && found->second.generation == CanvasShader::Generation())
        return found->second.failed ? nullptr : &found->second;
    CustomProgram& entry = found != custom.end() ? found->second : custom[shader];
    // Registrations may have replaced it; rebuild once per change of the registry.
    entry.generation = CanvasShader::Generation();
    // Marked failed first, so both early returns leave an entry that draws plainly until the
    // registry changes.
    entry.failed = true;
    entry.program.reset();
    const std::string* body = CanvasShader::Find(shader);
    if (!body) {
        if (found == custom.end())
            Log::Warning("render: canvas shader \"" + shader + "\" is not registered; drawing it plainly");
        return nullptr;
    }
    auto program = std::make_unique<GlProgram>();
    std::string error;
    if (!program->Build(GlShaderSources::kCanvasVertex,
                        std::string(GlShaderSources::kCanvasFragmentPrelude) + *body, error)) {
        Log::Error("render: canvas shader \"" + shader + "\" does not compile; drawing it plainly (" + error +
                   ")");
        return nullptr;
    }
    entry.projection = program->Uniform("uProjection");
    entry.texture = program->Uniform("uTexture");
    entry.time = program->Uniform("uTime");
    entry.program = std::move(program);
    entry.failed = false;
    return &entry;
}

// Uniform values stay with the program object, so setting them once per canvas is enough: after a
// custom shader, FlushCanvas only has to make the world program current again. The vertices are
// already in canvas units, hence the identity model.
void GlBackend::State::UseWorldProgramForCanvas(const glm::mat4& projection) {
    const glm::mat4 identity(1.0f);
    const WorldUniforms& u = worldUniforms;
    world.Use();
    usingWorldProgram = true;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(projection));
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(identity));
    glUniform1i(u.texture, 0);
    glUniform4f(u.color, 1, 1, 1, 1);
    glUniform1i(u.lit, 0);
    glUniform4f(u.uvTransform, 1, 1, 0, 0);
}

void GlBackend::State::FlushCanvas(const CanvasBatchKey& key, const glm::mat4& projection,
                                   glm::vec2 pixelsPerUnit) {
    if (canvasVertices.empty()) return;
    if (key.program) {
        const CustomProgram& custom = *key.program;
        custom.program->Use();
        glUniformMatrix4fv(custom.projection, 1, GL_FALSE, glm::value_ptr(projection));
        glUniform1i(custom.texture, 0);
        glUniform1f(custom.time, float(Time::UnscaledTime()));
        if (key.params)  // named by the quad; found in the table read at link time
            for (const ShaderParam& p : *key.params)
                glUniform4f(custom.program->Uniform(p.name), p.value.x, p.value.y, p.value.z, p.value.w);
        usingWorldProgram = false;
    } else if (!usingWorldProgram) {
        world.Use();  // its canvas uniforms were set when the canvas began (UseWorldProgramForCanvas)
        usingWorldProgram = true;
    }
    const bool textured = key.texture && *key.texture;
    glBindTexture(GL_TEXTURE_2D, textures.Get(textured ? *key.texture : Texture::White()));
    if (key.clip && key.clip->has_value()) {
        const Rect& clip = **key.clip;
        // Rounding outward keeps pixels the clip only partly covers: 10.4 to 20.2 becomes a
        // scissor from 10 to 21, 11 pixels wide. A negative size is raised to 0, because glScissor
        // rejects it.
        const glm::vec2 lo = glm::floor(clip.min * pixelsPerUnit);
        const glm::vec2 hi = glm::ceil(clip.Max() * pixelsPerUnit);
        glEnable(GL_SCISSOR_TEST);
        glScissor(int(lo.x), int(lo.y), std::max(0, int(hi.x - lo.x)), std::max(0, int(hi.y - lo.y)));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glBindBuffer(GL_ARRAY_BUFFER, canvasVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(canvasVertices.size() * sizeof(CanvasVertex)),
                 canvasVertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(canvasVertices.size()));
    canvasVertices.clear();
}

void GlBackend::State::AddCanvasQuad(const CanvasQuad& quad) {
    static const glm::vec2 local[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i : {0, 1, 2, 0, 2, 3})
        canvasVertices.push_back({quad.corners[i], quad.uvs[i], quad.color, local[i]});
}

void GlBackend::State::AddCanvasText(const CanvasText& text, float scale) {
    // Rasterise at the size the text has on screen, then map the texture back to reference pixels.
    const TextStyle style{std::max(1, int(std::lround(text.fontSize * scale))), text.bold};
    const float wrapWidth = text.overflow == TextOverflow::Wrap ? text.rect.size.x * scale : 0.0f;
    textTexture =
        TextRenderer::Instance().RenderBlock(text.text, style, wrapWidth, text.alignH, text.lineSpacing);
    if (!textTexture) return;
    const glm::vec2 size = glm::vec2(textTexture->Width(), textTexture->Height()) / scale;
    // Starts at the lower-left corner, which is the left and bottom alignment. y points up, so top
    // alignment measures from the rectangle's maximum.
    glm::vec2 lo = text.rect.min;
    if (text.alignH == TextAlignH::Center) lo.x = text.rect.Center().x - size.x * 0.5f;
    if (text.alignH == TextAlignH::Right) lo.x = text.rect.Max().x - size.x;
    if (text.alignV == TextAlignV::Top) lo.y = text.rect.Max().y - size.y;
    if (text.alignV == TextAlignV::Middle) lo.y = text.rect.Center().y - size.y * 0.5f;
    CanvasQuad quad = CanvasQuad::FromRect(Rect{lo, size});
    for (auto& corner : quad.corners) corner = glm::vec2(text.transform * glm::vec3(corner, 1.0f));
    quad.color = text.color;
    AddCanvasQuad(quad);
}

// Draws the items in list order, later ones on top, gathering neighbouring quads with equal keys
// into one call. The canvas stretches over the whole frame whatever viewports the cameras used.
// Empty lists and canvases without area return before touching the frame.
void GlBackend::DrawCanvas(const CanvasDrawList& list) {
    State& s = *state_;
    if (!s.ready || list.Items().empty() || list.canvasSize.x <= 0 || list.canvasSize.y <= 0) return;
    const glm::vec2 pixelsPerUnit = glm::vec2(s.frameSize) / list.canvasSize;
    const bool backdropCleared = s.ClearFrameToBackdrop(list.Items().front(), pixelsPerUnit);
    s.ClearFrame();
    glViewport(0, 0, s.frameSize.x, s.frameSize.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    SetBlend(BlendMode::Alpha);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(s.canvasVao);
    // y grows upward from 0 at the bottom, as in OpenGL window coordinates, so clips and solid
    // rectangles become scissors by scaling and rounding alone.
    const glm::mat4 projection = glm::ortho(0.0f, list.canvasSize.x, 0.0f, list.canvasSize.y, -1.0f, 1.0f);
    const float textScale = list.scaleFactor > 0 ? list.scaleFactor : pixelsPerUnit.y;
    s.UseWorldProgramForCanvas(projection);

    CanvasBatchKey current;
    for (const CanvasItem& item : std::span(list.Items()).subspan(backdropCleared ? 1 : 0)) {
        if (const auto* quad = std::get_if<CanvasQuad>(&item)) {
            if (const auto solid = SolidRectPixels(*quad, pixelsPerUnit, s.frameSize)) {
                // Panels and backgrounds of one colour: a scissored clear costs far less than shading.
                s.FlushCanvas(current, projection, pixelsPerUnit);
                // Pending quads lie under this one and had to be drawn before the clear. With
                // nothing pending, the key starts empty again.
                current = CanvasBatchKey{};
                if (solid->z > 0 && solid->w > 0) {
                    glEnable(GL_SCISSOR_TEST);
                    glScissor(solid->x, solid->y, solid->z, solid->w);
                    glClearColor(quad->color.r, quad->color.g, quad->color.b, 1.0f);
                    // Depth is left out because canvases do not use it. The scissor set here does
                    // not leak into later batches, since FlushCanvas sets or disables it for each
                    // one.
                    glClear(GL_COLOR_BUFFER_BIT);
                }
                continue;
            }
            const CanvasBatchKey next{&quad->texture,
                                      quad->shader.empty() ? nullptr : s.CustomProgramFor(quad->shader),
                                      &quad->clip, &quad->params};
            if (!next.SameAs(current)) s.FlushCanvas(current, projection, pixelsPerUnit);
            current = next;
            s.AddCanvasQuad(*quad);
        } else {
            const auto& text = std::get<CanvasText>(item);
            // Must come before AddCanvasText, which replaces textTexture: a pending text batch
            // refers to that member by pointer and would be drawn with the new text's texture.
            s.FlushCanvas(current, projection, pixelsPerUnit);
            s.AddCanvasText(text, textScale);
            current = CanvasBatchKey{&s.textTexture, nullptr, &text.clip, nullptr};
        }
    }
    s.FlushCanvas(current, projection, pixelsPerUnit);
    s.textTexture.reset();
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void GlBackend::EndFrame() {
    State& s = *state_;
    if (!s.ready) return;
    s.ClearFrame();
    s.haveFrame = s.keepFrames;
    if (++s.frames % kSweepEveryFrames == 0) {
        s.textures.Sweep();
        s.meshes.Sweep();
    }
    if (!s.present) return;
    if (s.keepFrames) {
        // An enabled scissor would limit the blit as well; the drawing methods leave it off.
        // Source and target sizes are equal, so GL_NEAREST copies pixel for pixel.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, s.frameSize.x, s.frameSize.y, 0, 0, s.frameSize.x, s.frameSize.y,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    s.present();
}

// Returns the last finished offscreen frame, or nullptr when there is none. The result is kept, so
// repeated calls before the next BeginFrame get the same texture without another read from the
// GPU.
std::shared_ptr<Texture> GlBackend::ReadFrame() {
    State& s = *state_;
    if (!s.ready || !s.haveFrame) return nullptr;
    if (s.readFrame) return s.readFrame;
    const int w = s.frameSize.x, h = s.frameSize.y;
    std::vector<uint8_t> bottomUp(size_t(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    const size_t row = size_t(w) * 4;
    // OpenGL returns the bottom row first and Texture wants the top row first. With h = 3, row 0
    // is copied from row 2, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < h; ++y) std::memcpy(&topDown[row * y], &bottomUp[row * (h - 1 - y)], row);
    s.readFrame = Texture::FromPixels(w, h, std::move(topDown), "frame");
    return s.readFrame;
}

}  // namespace Engine
