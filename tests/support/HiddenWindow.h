#pragma once
// HiddenWindow: a small hidden window with the OpenGL renderer for render tests, and the pixels of
// the last frame it drew. Tests skip themselves when no display is available.
#include <functional>
#include <string>

#include "engine/core/App.h"
#include "engine/platform/Platform.h"
#include "engine/render/Color.h"
#include "engine/render/Screenshot.h"

class HiddenWindow {
public:
    HiddenWindow(int width, int height) : width_(width), height_(height) {}
    ~HiddenWindow() { Engine::Platform::Stop(); }

    // Opens the window and installs the renderer, keeping its frames, into `world`; the error when
    // there is no display.
    Engine::Result<> Start(Engine::World& world) {
        Engine::App::SetHeadless(false);
        Engine::WindowOptions options;
        options.width = width_;
        options.height = height_;
        options.visibility = Engine::WindowVisibility::Hidden;
        Engine::Result<> started = Engine::Platform::StartWindowed(world, options);
        if (started) Engine::Screenshot::KeepFrames();
        return started;
    }
    // Pixel of the last frame at (x, y) window pixels from the lower-left corner.
    Engine::Color Pixel(int x, int y) const {
        auto frame = Engine::Screenshot::LastFrame();
        return frame ? frame->GetPixel(x, height_ - 1 - y) : Engine::Color::Clear();
    }
    // Pixels of the last frame inside [x0, x1) x [y0, y1) (window pixels) for which `test` holds.
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(Engine::Color)>& test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(Pixel(x, y));
        return n;
    }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_, height_;
};
