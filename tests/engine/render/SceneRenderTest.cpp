// Real OpenGL frames (Xvfb): meshes, sprites, lighting, depth, the canvas and screenshots land on
// the pixels the scene puts them at.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasDrawList.h"
#include "engine/render/CanvasShader.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/gl/GlBackend.h"
#include "support/EngineFixture.h"
#include "support/HiddenWindow.h"

using namespace Engine;

namespace {

// 200 pixels for 10 units give the 20 pixels per unit, so the view covers x from -3 to 3 and y
// from -5 to 5. A world point (x, y) lands on pixel (60 + 20x, 100 + 20y), which is how the pixel
// positions in the tests are found.
constexpr int kWidth = 120, kHeight = 200;

// An orthographic camera 10 units high: 20 pixels per unit, world origin at the window centre.
class SceneRenderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        const Result<> started = window.Start(runtime->GetWorld());
        // Without a usable window the test is skipped, not failed. SetUp ends here in that case,
        // with the camera still null, but TearDown runs all the same.
        if (!started) GTEST_SKIP() << started.error;
        // The pixel positions in the tests hold only for this size, so a window of another width
        // stops the test here.
        ASSERT_EQ(Screen::Width(), kWidth);
        // The lit test counts on this value. Self-illuminated boxes show their own colour whatever
        // it is.
        Lighting::SetAmbient(Color{0.2f, 0.2f, 0.2f, 1});
        camera = SceneObject::Create("camera")->AddComponent<Camera>();
        camera->GetTransform()->SetLocalPosition({0, 0, -10});
        camera->projection = Projection::Orthographic;
        // This is half the visible height, hence 10 units from bottom to top.
        camera->orthographicSize = 5;
        camera->backgroundColor = Color::Black();
    }
    void TearDown() override {
        // The source list is static and outlives the fixture, so a source left in it would go on
        // drawing in later tests.
        for (int id : sources) CanvasDrawList::RemoveSource(id);
        Platform::Stop();
        EngineFixture::TearDown();
    }

    // The position is the centre and the size the edge length. Shading is self-illuminated unless
    // asked otherwise, so that a test can expect the exact colour it passed in.
    MeshRenderer* Box(glm::vec3 position, float size, Color color,
                      Shading shading = Shading::SelfIlluminated) {
        auto* renderer = SceneObject::Create("box")->AddComponent<MeshRenderer>();
        renderer->GetTransform()->SetLocalPosition(position);
        renderer->mesh = Mesh::Box(glm::vec3(size));
        renderer->material = Material::Create(color, shading);
        return renderer;
    }
    void Canvas(std::function<void(CanvasDrawList&)> fill) {
        // The source keeps its own copy of the callback, because it is not called until a later
        // Step, when the argument of Canvas is gone.
        sources.push_back(CanvasDrawList::AddSource(0, [fill](CanvasDrawList& list) {
            list.scaleFactor = 0.1f;  // a 1200 x 2000 reference canvas
            // Dividing the window by the scale gives the canvas size, so the canvas fills the
            // window exactly and 10 canvas units make one pixel.
            list.canvasSize = glm::vec2(kWidth, kHeight) / 0.1f;
            fill(list);
        }));
    }
    // Pixel of the last frame; (x, y) in window pixels from the lower-left, like world screen points.
    Color Pixel(float x, float y) { return window.Pixel(int(x), int(y)); }
    // Drops the depth. The result counts from the lower-left in window pixels and can be handed to
    // Pixel as it is.
    glm::vec2 OnScreen(glm::vec3 world) { return glm::vec2(camera->WorldToScreenPoint(world)); }

    Camera* camera = nullptr;
    std::vector<int> sources;
    HiddenWindow window{kWidth, kHeight};
};

::testing::AssertionResult Near(Color actual, Color expected) {
    // Three steps of 255 per channel, which leaves room for rounding: 0.5 can only be stored as
    // 127 or 128. Alpha is not compared.
    const float tolerance = 3.0f / 255.0f;
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual.ToHex() << ", expected " << expected.ToHex();
}

}  // namespace

TEST_F(SceneRenderTest, MeshesSpritesAndCanvasLandOnTheirPixels) {
    Box({-1.5f, 2, 0}, 1, Color{1, 0, 0, 1});
    auto* sprite = SceneObject::Create("knife")->AddComponent<SpriteRenderer>();
    sprite->GetTransform()->SetLocalPosition({1.5f, 2, 0});
    // Green over blue: the image's top rows must show at the top of the sprite.
    auto image = Texture::Filled(20, 20, Color{0, 0, 1, 1});
    // Texture rows count from the top, so rows 0 to 9 are the upper half.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) image->SetPixel(x, y, Color{0, 1, 0, 1});
    // 20 pixels per unit matches the camera's scale, so one image pixel covers one window pixel.
    // The sprite spans y from 130 to 150, with the change of colour at 140.
    sprite->sprite = Sprite::FromTexture(image, 20);
    // Canvas y counts from the bottom: 1800 to 2000 becomes window rows 180 to 200.
    Canvas([](CanvasDrawList& list) { list.AddRect({{0, 1800}, {1200, 200}}, Color{1, 0, 1, 1}); });
    Step();

    EXPECT_TRUE(Near(Pixel(30, 140), Color{1, 0, 0, 1}));  // box: 1.5 units left, 2 up
    EXPECT_TRUE(Near(Pixel(90, 145), Color{0, 1, 0, 1}));  // sprite mirrored on the right
    EXPECT_TRUE(Near(Pixel(90, 135), Color{0, 0, 1, 1}));
    EXPECT_TRUE(Near(Pixel(60, 195), Color{1, 0, 1, 1}));  // canvas strip across the top
    EXPECT_TRUE(Near(Pixel(60, 100), Color::Black()));     // background between them
    EXPECT_TRUE(Near(Pixel(30, 155), Color::Black()));     // just above the box (half a unit = 10 px)
}

TEST_F(SceneRenderTest, NearerMeshHidesFartherOneWhateverTheOrder) {
    Box({0, -2, 0}, 1, Color{0, 0, 1, 1});  // near, drawn first
    Box({0, -2, 2}, 2, Color{1, 1, 0, 1});  // far and larger, drawn after
    Step();
    // y = -2 is row 60. The near box covers x from 50 to 70 and the far one from 40 to 80, so they
    // overlap here, and at x = 75 only the far one is left.
    EXPECT_TRUE(Near(Pixel(60, 60), Color{0, 0, 1, 1}));
    EXPECT_TRUE(Near(Pixel(75, 60), Color{1, 1, 0, 1}));  // 0.75 units right: only the far box
}

TEST_F(SceneRenderTest, LitSurfacesTakeAmbientPlusDiffuse) {
    Box({0, 0, 0}, 2, Color{0.5f, 0.5f, 0.5f, 1}, Shading::Lit);
    auto* light = SceneObject::Create("sun")->AddComponent<DirectionalLight>();
    Step();  // shining along +z, straight onto the face the camera sees
    // The light meets the face head-on and counts in full: 0.5 * (0.2 ambient + 1 diffuse) = 0.6.
    EXPECT_TRUE(Near(Pixel(60, 100), Color{0.6f, 0.6f, 0.6f, 1}));
    light->GetTransform()->SetLocalEulerAngles({0, 90, 0});  // now along +x: grazing that face
    Step();
    // With the light at a right angle to the face's normal the diffuse part is zero, which leaves
    // 0.5 * 0.2 = 0.1.
    EXPECT_TRUE(Near(Pixel(60, 100), Color{0.1f, 0.1f, 0.1f, 1}));
}

TEST_F(SceneRenderTest, AlphaSpriteBlendsWithWhatIsBehind) {
    // Centred at z = 3 with an edge of 4, its front face is at z = 1, still behind the sprite at z
    // = 0.
    Box({0, 0, 3}, 4, Color{0, 0, 1, 1});  // behind the sprite
    auto* sprite = SceneObject::Create("fade")->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite::FromTexture(Texture::Filled(20, 20, Color::White()), 20);
    sprite->color = Color{1, 0, 0, 0.5f};
    Step();
    // The white image takes on the sprite's red, and half of it is mixed with half of the blue
    // behind: (0.5, 0, 0.5).
    EXPECT_TRUE(Near(Pixel(60, 100), Color{0.5f, 0, 0.5f, 1}));
}

TEST_F(SceneRenderTest, PlatformPiecesShowFromAPerspectiveCamera) {
    camera->projection = Projection::Perspective;
    camera->GetTransform()->SetLocalPosition({0, 6, -6});
    // From (0, 6, -6) a pitch of 45 degrees points exactly at the origin, so the middle of the
    // window looks into the ring's hole.
    camera->GetTransform()->SetLocalEulerAngles({45, 0, 0});  // looking down at the origin
    for (int i = 0; i < 12; ++i) {
        auto* piece = SceneObject::Create("piece")->AddComponent<MeshRenderer>();
        // Twelve sectors of 30 degrees close the ring. Even pieces are red and odd ones white, so
        // 75 degrees falls in piece 2 (60 to 90, red) and 105 in piece 3 (90 to 120, white).
        piece->mesh = Mesh::RingSector({0.6f, 2.0f, i * 30.0f, (i + 1) * 30.0f, 0.3f, 0});
        piece->material =
            Material::Create(i % 2 ? Color::White() : Color{1, 0, 0, 1}, Shading::SelfIlluminated);
    }
    Step();
    // Top centres of the pieces at 75 and 105 degrees, the side facing the camera.
    auto topCentre = [](float degrees) {
        // 1.3 is halfway between the radii 0.6 and 2.0, which keeps the point well away from the
        // edges of the piece.
        const float a = glm::radians(degrees), r = 1.3f;
        // z is negated because the angles run from +x towards -z. The height of 0.15 is half the
        // thickness, which puts the point on the top face.
        return glm::vec3(r * std::cos(a), 0.15f, -r * std::sin(a));
    };
    const glm::vec2 red = OnScreen(topCentre(75)), white = OnScreen(topCentre(105));
    EXPECT_TRUE(Near(Pixel(red.x, red.y), Color{1, 0, 0, 1}));
    EXPECT_TRUE(Near(Pixel(white.x, white.y), Color::White()));
    EXPECT_TRUE(Near(Pixel(60, 100), Color::Black()));  // the hole in the middle
}

TEST_F(SceneRenderTest, ScreenshotFileIsTheLastFrameAtWindowSize) {
    Box({0, 0, 0}, 2, Color{1, 0.5f, 0, 1});
    Step(2);
    const std::string path = temp.File("screenshot.png");
    ASSERT_TRUE(Screenshot::Capture(path));
    auto file = Texture::FromFile(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Width(), kWidth);
    EXPECT_EQ(file->Height(), kHeight);
    // Rows of the file count from the top and window pixels from the bottom. The centre lies in
    // the box, which covers rows 80 to 120, either way.
    EXPECT_TRUE(Near(file->GetPixel(60, 100), Color{1, 0.5f, 0, 1}));
    EXPECT_TRUE(Near(file->GetPixel(2, 2), Color::Black()));
    // Bytes are compared without tolerance: writing the file must not change the frame.
    EXPECT_EQ(file->Pixels(), Screenshot::LastFrame()->Pixels());
}

TEST_F(SceneRenderTest, FramesDrawnStraightToTheWindowAreNotReadableUntilKept) {
    Box({0, 0, 0}, 2, Color{1, 0.5f, 0, 1});
    // Set before the frame is drawn, since it decides whether that frame can be read back
    // afterwards.
    Screenshot::KeepFrames(false);
    Step();
    const std::string path = temp.File("direct.png");
    const Result<> direct = Screenshot::Capture(path);
    EXPECT_FALSE(direct);
    // The message has to name the call that makes frames readable, so that the caller knows what
    // to do.
    EXPECT_NE(direct.error.find("KeepFrames"), std::string::npos) << direct.error;
    EXPECT_FALSE(Files::Exists(path));
    Screenshot::KeepFrames();
    // Keeping frames again does not bring back the one already shown, so a new frame is needed
    // before the capture.
    Step();
    ASSERT_TRUE(Screenshot::Capture(path));
    EXPECT_TRUE(Near(Pixel(60, 100), Color{1, 0.5f, 0, 1}));
}

TEST_F(SceneRenderTest, FramesDrawnStraightToTheWindowShowTheScene) {
    // A renderer whose "present" reads the window's back buffer just before it would be shown.
    std::vector<uint8_t> shown(size_t(kWidth) * kHeight * 4);
    // Takes the place of the renderer that the window started with. The callback runs at the end
    // of a frame, and the array it fills is what the checks below read.
    RenderSystem::Install(runtime->GetWorld(), std::make_unique<GlBackend>([&shown] {
                              // Framebuffer 0 is the window's own, so the pixels come from what
                              // would be shown and not from an off-screen copy.
                              glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
                              // Rows are packed without padding, as the index arithmetic in `at`
                              // expects.
                              glPixelStorei(GL_PACK_ALIGNMENT, 1);
                              glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, shown.data());
                          }));
    Box({0, 0, 0}, 2, Color{1, 0.5f, 0, 1});
    Box({0, 0, 2}, 4, Color{0, 0, 1, 1});  // behind the first: the depth test must hide its middle
    Canvas([](CanvasDrawList& list) { list.AddRect({{0, 0}, {200, 200}}, Color::White()); });
    Step();
    auto at = [&](int x, int y) {
        // glReadPixels delivers the bottom row first, so y counts upwards here as it does in
        // Pixel, with no flip.
        const uint8_t* p = &shown[(size_t(y) * kWidth + x) * 4];
        return Color::FromBytes(p[0], p[1], p[2], 255);
    };
    EXPECT_TRUE(Near(at(60, 100), Color{1, 0.5f, 0, 1}));
    // The near box covers rows 80 to 120 and the far one rows 60 to 140, so at row 130 only the
    // far one is there.
    EXPECT_TRUE(Near(at(60, 130), Color{0, 0, 1, 1}));
    EXPECT_TRUE(Near(at(5, 5), Color::White()));
    EXPECT_TRUE(Near(at(110, 190), Color::Black()));
}

TEST_F(SceneRenderTest, CanvasClipsMasksAndAppliesCustomShaders) {
    // The source gives only its uniform and main. It writes to fragColor without declaring it, so
    // that declaration has to come from the engine.
    CanvasShader::Register("Test/Tint", "uniform vec4 uTint;\nvoid main() { fragColor = uTint; }");
    CanvasShader::Register("Test/Broken", "void main() { fragColor = nonsense; }");
    Canvas([](CanvasDrawList& list) {
        // A full-width white quad, visible only in its left half.
        list.AddRect({{0, 0}, {1200, 400}}, Color::White(), nullptr, Rect{{0, 0}, {1, 1}},
                     Rect{{0, 0}, {600, 400}});
        // In window pixels this is x from 0 to 60 and y from 100 to 120. The broken quad takes the
        // right half of the same rows.
        CanvasQuad tinted = CanvasQuad::FromRect({{0, 1000}, {600, 200}});
        tinted.shader = "Test/Tint";
        // The name has to match the uniform in the shader's source. The value reaches the shader
        // as its four components, here cyan.
        tinted.params = {{"uTint", {0, 1, 1, 1}}};
        list.Add(tinted);
        CanvasQuad broken = CanvasQuad::FromRect({{600, 1000}, {600, 200}});
        broken.shader = "Test/Broken";
        broken.color = Color{1, 1, 0, 1};
        list.Add(broken);
    });
    Step(3);
    EXPECT_TRUE(Near(Pixel(30, 20), Color::White()));
    // The quad itself reaches this pixel, but its clip ends at 600 canvas units, which is x = 60.
    EXPECT_TRUE(Near(Pixel(90, 20), Color::Black()));
    EXPECT_TRUE(Near(Pixel(30, 110), Color{0, 1, 1, 1}));
    EXPECT_TRUE(Near(Pixel(90, 110), Color{1, 1, 0, 1}));  // falls back to the plain look
    // Three frames used the broken shader, yet the failure is reported only once.
    EXPECT_EQ(Log::Count("\"Test/Broken\" does not compile"), 1);
}

TEST_F(SceneRenderTest, CanvasTextIsDrawnInsideItsRect) {
    Canvas([](CanvasDrawList& list) {
        CanvasText text;
        text.text = "WWW";
        text.fontSize = 200;  // 20 window pixels
        // Canvas heights 800 to 1200 are window rows 80 to 120, the band that the loop below
        // counts as inside.
        text.rect = Rect{{0, 800}, {1200, 400}};
        text.color = Color{0, 1, 0, 1};
        list.Add(text);
    });
    Step();
    auto frame = Screenshot::LastFrame();
    ASSERT_TRUE(frame);
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Turns the row around: y counts from the bottom like the canvas, GetPixel from the
            // top, so y = 0 reads row 199. The threshold passes over faint pixels at the edges of
            // the letters.
            const bool green = frame->GetPixel(x, kHeight - 1 - y).g > 0.5f;
            (y >= 80 && y < 120 ? inside : outside) += green;
        }
    // A low bound instead of an exact count, because the number of green pixels depends on the
    // shapes of the letters. Outside the rect not a single one is allowed.
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);
}
