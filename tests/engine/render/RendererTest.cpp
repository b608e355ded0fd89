// Renderers without a GPU: world bounds follow the transform, cameras map points both ways, and a
// headless frame collects canvas sources and yields a screenshot of the screen's size.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasDrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Compares axis by axis, so a failure names the axis that is off. Callers that compare pixels or a
// round trip through the camera pass a wider eps.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float eps = 1e-4f) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(actual[k], expected[k], eps) << "axis " << k;
}

// Fixes the screen size but starts no platform: a test that needs frames calls StartHeadless
// itself, and the one about a missing renderer relies on there being none.
class RendererTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Cameras take their mapping to pixels from this size, and the headless screenshot has it
        // too. The numbers 270, 480, 540 and 960 below follow from it.
        Screen::SetSize(540, 960);
    }
    void TearDown() override {
        // Runs after every test, including those that never started a platform, and before the
        // base fixture takes its runtime down.
        Platform::Stop();
        EngineFixture::TearDown();
    }
};

}  // namespace

TEST_F(RendererTest, MeshBoundsFollowParentScaleRotationAndPosition) {
    SceneObject* parent = SceneObject::Create("platform");
    parent->GetTransform()->SetLocalPosition({0, 10, 0});
    // x and z shrink alike, so turning the child about y cannot skew its box. Unequal factors
    // would skew it at angles other than quarter turns.
    parent->GetTransform()->SetLocalScale({0.9f, 1.0f, 0.9f});
    SceneObject* piece = SceneObject::Create("piece", parent->GetTransform());
    piece->GetTransform()->SetLocalEulerAngles({0, 90, 0});
    auto* renderer = piece->AddComponent<MeshRenderer>();
    renderer->mesh = Mesh::Box({2, 0.5f, 1});

    const Bounds b = renderer->WorldBounds();
    // The child has no offset of its own, so its centre is the parent's position.
    ExpectNear(b.center, {0, 10, 0});
    // Turned a quarter about y: its x extent becomes z, then the parent narrows both.
    ExpectNear(b.Size(), {0.9f, 0.5f, 1.8f});
}

TEST_F(RendererTest, SpriteBoundsPutThePivotAtTheObject) {
    SceneObject* object = SceneObject::Create("knife");
    object->GetTransform()->SetLocalPosition({1, 2, 3});
    auto* renderer = object->AddComponent<SpriteRenderer>();
    // The pivot (0, 0) is the corner with the smallest x and y. 200 x 100 pixels at 100 per unit
    // make 2 x 1 units, so the sprite reaches from (1, 2) to (3, 3) and is flat in z.
    renderer->sprite = Sprite::Create("k", Texture::Filled(200, 100, Color::White()),
                                      Rect{{0, 0}, {200, 100}}, {0.0f, 0.0f}, 100.0f);
    const Bounds b = renderer->WorldBounds();
    ExpectNear(b.Min(), {1, 2, 3});
    ExpectNear(b.Max(), {3, 3, 3});
}

TEST_F(RendererTest, CameraMapsWorldToScreenAndBack) {
    for (Projection projection : {Projection::Perspective, Projection::Orthographic}) {
        SCOPED_TRACE(projection == Projection::Perspective ? "perspective" : "orthographic");
        SceneObject* object = SceneObject::Create("camera");
        object->GetTransform()->SetLocalPosition({0, 5, -10});
        object->GetTransform()->SetLocalEulerAngles({20, 0, 0});  // looking down a little
        auto* camera = object->AddComponent<Camera>();
        camera->projection = projection;

        const glm::vec3 world(1.5f, 2.0f, 3.0f);
        // The z of a screen point is the distance along the camera's forward axis in world units.
        // ScreenToWorldPoint needs it to find the way back, so x and y alone would not be enough.
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f);
        // Straight ahead lands in the middle of the screen.
        const glm::vec3 ahead = camera->WorldToScreenPoint(object->GetTransform()->Position() +
                                                           object->GetTransform()->Forward() * 7.0f);
        // Half of 540 x 960, with the 7 units walked forward as z. The tolerance is a hundredth of
        // a pixel.
        ExpectNear(ahead, {270, 480, 7}, 1e-2f);
        // Right and up in the world are right and up on the screen.
        const glm::vec3 right = camera->WorldToScreenPoint(object->GetTransform()->Position() +
                                                           object->GetTransform()->Forward() * 7.0f +
                                                           object->GetTransform()->Right());
        const glm::vec3 up = camera->WorldToScreenPoint(object->GetTransform()->Position() +
                                                        object->GetTransform()->Forward() * 7.0f +
                                                        object->GetTransform()->Up());
        EXPECT_GT(right.x, ahead.x);
        // Screen y grows upwards, unlike the rows of a texture, which count from the top.
        EXPECT_GT(up.y, ahead.y);
        SceneObject::Destroy(object);
        // Runs a frame before the next projection gets its camera, so that a removal put off until
        // the frame's end has taken place by then.
        Step();
    }
}

TEST_F(RendererTest, MainCameraPrefersTheTagThenTheLowestDepth) {
    auto make = [](const char* name, float depth) {
        auto* camera = SceneObject::Create(name)->AddComponent<Camera>();
        camera->depth = depth;
        return camera;
    };
    // Created first but with the higher depth, so a result that merely follows creation order
    // would fail the checks below.
    Camera* late = make("late", 5);
    Camera* early = make("early", -1);
    EXPECT_EQ(Camera::Main(), early);
    // Sorted by rising depth, -1 before 5.
    EXPECT_EQ(Camera::AllActive(), (std::vector<Camera*>{early, late}));
    late->GetSceneObject()->SetTag("MainCamera");
    // The tag outweighs depth: this camera wins although its depth is still 5.
    EXPECT_EQ(Camera::Main(), late);
    late->SetEnabled(false);
    // A disabled camera does not count even with the tag, so the choice falls back to depth.
    EXPECT_EQ(Camera::Main(), early);
}

TEST_F(RendererTest, HeadlessFrameCollectsCanvasSourcesInOrderAndCapturesTheClearColour) {
    Platform::StartHeadless(runtime->GetWorld());
    // A renderer exists by now, but Capture also needs a finished frame and fails without one.
    EXPECT_FALSE(Screenshot::Capture(temp.File("early.png")));  // nothing drawn yet

    auto* camera = SceneObject::Create("camera")->AddComponent<Camera>();
    camera->backgroundColor = Color{0, 0, 1, 1};
    SceneObject::Create("box")->AddComponent<MeshRenderer>()->mesh = Mesh::Box();
    std::vector<std::string> calls;
    // The callbacks capture local variables by reference while the source list is static, so both
    // sources must be removed before the test returns. This one is added first with the larger
    // number, which shows that the number sets the order and not the time of adding.
    const int late = CanvasDrawList::AddSource(10, [&](CanvasDrawList& list) {
        calls.push_back("popup");
        list.AddRect({{0, 0}, {10, 10}}, Color::White());
    });
    const int early = CanvasDrawList::AddSource(0, [&](CanvasDrawList& list) {
        calls.push_back("hud");
        list.AddRect({{0, 0}, {5, 5}}, Color::Black());
    });
    Step();
    CanvasDrawList::RemoveSource(late);
    CanvasDrawList::RemoveSource(early);

    EXPECT_EQ(calls, (std::vector<std::string>{"hud", "popup"}));
    // One rect from each source. The finished frame stays readable after its sources have been
    // removed.
    EXPECT_EQ(CanvasDrawList::LastFrame().Size(), 2u);
    EXPECT_EQ(RenderSystem::LastStats().cameras, 1);
    // The mesh is counted as drawn, yet the picture below shows only the background: without a GPU
    // a frame is just its clear colour.
    EXPECT_EQ(RenderSystem::LastStats().meshDraws, 1);

    ASSERT_TRUE(Screenshot::Capture(temp.File("shot.png")));
    auto shot = Texture::FromFile(temp.File("shot.png"));
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 540);
    EXPECT_EQ(shot->Height(), 960);
    EXPECT_EQ(shot->GetPixel(10, 10), (Color{0, 0, 1, 1}));
}

// The list reuses its items from frame to frame: whatever a slot held before, each frame reads as if
// it were made afresh. Sources added or removed by a source take effect from the next frame on.
TEST_F(RendererTest, CanvasFramesReuseItemsWithoutLeftoversAndSourcesChangeBetweenFrames) {
    Platform::StartHeadless(runtime->GetWorld());
    // Read by the first source through its reference: 0 makes it fill the items with rich content,
    // and any other value with plain content of swapped kinds.
    int frame = 0;
    std::vector<std::string> calls;
    // Declared before the first source, because its callback uses both ids. They are filled in
    // later, and the capture by reference lets the callback see the values they have by then.
    int later = 0, added = 0;
    const int first = CanvasDrawList::AddSource(0, [&](CanvasDrawList& list) {
        calls.push_back("first");
        if (frame == 0) {
            // In frame 0 slot 0 holds a bold, clipped text and slot 1 a textured quad. Frame 1
            // puts a plain quad in slot 0 and a plain text in slot 1, so any field left over from
            // the frame before would show up in the checks.
            CanvasText& text = list.AddText("a long label that does not fit a short string buffer");
            text.bold = true;
            text.clip = Rect{{0, 0}, {4, 4}};
            list.AddRect({{0, 0}, {5, 5}}, Color::Black(), Texture::White());
            // The source removed here has not had its turn in this frame yet, and it must not be
            // called any more.
            CanvasDrawList::RemoveSource(later);
            // Added while the sources are being called, this one has to wait for the next frame.
            // Having the same number as the first, it then comes after it.
            added = CanvasDrawList::AddSource(0, [&](CanvasDrawList&) { calls.push_back("added"); });
        } else {
            list.AddRect({{1, 1}, {2, 2}}, Color::White());
            list.AddText("short");
        }
    });
    later = CanvasDrawList::AddSource(5, [&](CanvasDrawList&) { calls.push_back("later"); });

    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    ASSERT_EQ(CanvasDrawList::LastFrame().Size(), 2u);
    ++frame;
    calls.clear();
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));

    const auto items = CanvasDrawList::LastFrame().Items();
    ASSERT_EQ(items.size(), 2u);
    // get_if gives null when the item holds another kind, so this also proves that slot 0 has
    // changed from text to quad.
    const auto* quad = std::get_if<CanvasQuad>(&items[0]);
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->texture, nullptr);
    EXPECT_EQ(quad->color, Color::White());
    const auto* text = std::get_if<CanvasText>(&items[1]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "short");
    EXPECT_FALSE(text->bold);
    EXPECT_FALSE(text->clip.has_value());
    // Only two are left to remove, since the first source has already removed the third during
    // frame 0.
    CanvasDrawList::RemoveSource(first);
    CanvasDrawList::RemoveSource(added);
}

// No platform is started here, so there is no backend to ask for a picture. The failure comes back
// as a message in the result, and no file is created.
TEST_F(RendererTest, ScreenshotWithoutARendererFailsAndWritesNothing) {
    const Result<> r = Screenshot::Capture(temp.File("none.png"));
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("no renderer"), std::string::npos);
    EXPECT_FALSE(Files::Exists(temp.File("none.png")));
}
