#pragma once
// FrameTiming: a rendered frame against a bare clear-and-swap of the same window, timed alternately in
// one run so that both see the same machine load (software GL shares the machine's cores with
// whatever else runs). Each sample ends with glFinish: the GPU's work counts, not only its submission.
#include <cstddef>
#include <vector>

namespace Engine {
class Window;
}

namespace Bench {

// Clears the window's frame to black and presents it: the floor every rendered frame is compared to.
void ClearAndSwap(Engine::Window& window);
double Median(std::vector<double> values);

// Collects one sample of each per call, the rendered frame drawn by the running world's render system.
class FrameVsClearAndSwap {
public:
    explicit FrameVsClearAndSwap(Engine::Window& window) : window_(window) {}
    void Reserve(size_t rounds);
    // Draws and times one rendered frame, then one bare clear-and-swap; the frame's time in seconds.
    double Round();
    double FrameMs() const { return Median(frame_); }
    double BareMs() const { return Median(bare_); }
    double Ratio() const;

private:
    Engine::Window& window_;
    std::vector<double> frame_, bare_;
};

}  // namespace Bench
