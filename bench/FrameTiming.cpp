/*
 * Times a rendered frame and a bare clear-and-swap back to back, and keeps both durations in
 * milliseconds as paired samples. Reserve comes before the first Round, because samples are stored
 * only within reserved capacity; the medians and their ratio are computed from them on request.
 */
#include "FrameTiming.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>

#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"

namespace Bench {

namespace {
using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}
}  // namespace

void ClearAndSwap(Engine::Window& window) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const glm::ivec2 size = window.DrawableSize();
    glViewport(0, 0, size.x, size.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window.Present();
}

// Sorts its own copy, so the caller's samples keep their order. An even count yields the upper
// middle value: {1, 2, 3, 4} gives 3.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void FrameVsClearAndSwap::Reserve(size_t rounds) {
    frame_.reserve(rounds);
    bare_.reserve(rounds);
}

double FrameVsClearAndSwap::Round() {
    auto start = Clock::now();
    Engine::RenderSystem::RenderFrame();
    glFinish();
    const double frame = MillisecondsSince(start);
    start = Clock::now();
    ClearAndSwap(window_);
    glFinish();
    const double bare = MillisecondsSince(start);
    // Rounds beyond the capacity are still drawn and timed, but leave no sample.
    if (frame_.size() < frame_.capacity()) {  // no allocation while measuring
        frame_.push_back(frame);
        bare_.push_back(bare);
    }
    return frame / 1000.0;
}

// With no samples both medians are 0, and the ratio is reported as 0 instead of dividing by zero.
double FrameVsClearAndSwap::Ratio() const {
    const double bare = BareMs();
    return bare > 0 ? FrameMs() / bare : 0.0;
}

}  // namespace Bench
