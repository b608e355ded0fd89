// A real window as a player uses it: made wider than the picture, the screen keeps the picture's
// shape and the frame is shown centred between black bars; F12 saves a picture to the pictures
// folder although frames are normally drawn straight to the window.
#include <SDL.h>
#include <epoxy/gl.h>

#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/LetterboxPresenter.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"
#include "support/HiddenWindow.h"
#include "support/TempDir.h"

using namespace Engine;

namespace {

class DesktopWindowRenderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        const Result<> started = window.Start(runtime->GetWorld());
        if (!started) GTEST_SKIP() << started.error;
        camera = SceneObject::Create("camera")->AddComponent<Camera>();
        camera->GetTransform()->SetLocalPosition({0, 0, -10});
        camera->backgroundColor = Color{1, 0, 0, 1};
    }
    void TearDown() override {
        Platform::Stop();
        EngineFixture::TearDown();
    }
    // A pixel of the window's back buffer, from the lower-left corner.
    static glm::u8vec4 BackPixel(int x, int y) {
        glm::u8vec4 pixel{0};
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
        return pixel;
    }
    HiddenWindow window{90, 160};
    Camera* camera = nullptr;
};

TEST_F(DesktopWindowRenderTest, AWideWindowKeepsThePicturesShape) {
    Window* shown = Platform::MainWindow();
    ASSERT_NE(shown, nullptr);
    shown->Resize(300, 160);
    if (shown->Size() != glm::ivec2(300, 160)) GTEST_SKIP() << "the display did not resize the window";
    EXPECT_EQ(Screen::Letterbox(), (PixelRect{105, 0, 90, 160}));
    EXPECT_EQ(Screen::Width(), 90);
    EXPECT_EQ(Screen::Height(), 160);
    Step(2);  // frames of the new size run
    shown->Resize(90, 160);
    EXPECT_EQ(Screen::Letterbox(), (PixelRect{0, 0, 90, 160})) << "back to no bars";
}

TEST_F(DesktopWindowRenderTest, LeavingFullScreenGivesTheWindowItsSizeBack) {
    Window* shown = Platform::MainWindow();
    ASSERT_NE(shown, nullptr);
    shown->Resize(120, 200);
    if (shown->Size() != glm::ivec2(120, 200)) GTEST_SKIP() << "the display did not resize the window";
    shown->SetFullscreen(true);
    if (!shown->IsFullscreen()) GTEST_SKIP() << "the display has no full screen";
    Step(2);
    shown->SetFullscreen(false);
    Step(2);
    EXPECT_FALSE(shown->IsFullscreen());
    EXPECT_EQ(shown->Size(), glm::ivec2(120, 200));
    EXPECT_EQ(Screen::Letterbox(), (PixelRect{4, 0, 112, 200})) << "the bars of the old size again";
}

// The frame drawn in the lower-left corner of the back buffer ends up centred with black bars (read
// back before the swap, which leaves the back buffer undefined).
TEST_F(DesktopWindowRenderTest, ThePresenterCentresTheFrameBetweenBlackBars) {
    Window* shown = Platform::MainWindow();
    ASSERT_NE(shown, nullptr);
    shown->Resize(300, 160);
    if (shown->Size() != glm::ivec2(300, 160)) GTEST_SKIP() << "the display did not resize the window";
    Step(2);  // the back buffer takes the new size with the next swaps
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0, 0, 1, 1);  // what a stale frame left in the bars
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 90, 160);
    glClearColor(1, 0, 0, 1);  // the frame
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    LetterboxPresenter presenter;
    presenter.Move(Screen::Letterbox());
    EXPECT_EQ(BackPixel(150, 80), glm::u8vec4(255, 0, 0, 255)) << "the frame, centred";
    EXPECT_EQ(BackPixel(106, 1), glm::u8vec4(255, 0, 0, 255)) << "its corner";
    EXPECT_EQ(BackPixel(10, 80), glm::u8vec4(0, 0, 0, 255)) << "the left bar";
    EXPECT_EQ(BackPixel(290, 80), glm::u8vec4(0, 0, 0, 255)) << "the right bar";
    presenter.Release();
}

TEST_F(DesktopWindowRenderTest, TheScreenshotKeySavesAPictureToThePicturesFolder) {
    TempDir pictures;
    setenv("XDG_PICTURES_DIR", pictures.Path().c_str(), 1);
    Step();
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = SDLK_F12;
    SDL_PushEvent(&press);
    Step(3);  // the key, one frame kept, the picture saved
    unsetenv("XDG_PICTURES_DIR");
    std::vector<std::string> saved;
    for (const auto& entry : std::filesystem::directory_iterator(pictures.Path()))
        saved.push_back(entry.path().filename().string());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].rfind("torvi-", 0), 0u) << saved[0];
    EXPECT_EQ(saved[0].substr(saved[0].size() - 4), ".png");
}

}  // namespace
