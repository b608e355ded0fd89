// The benchmark program's entry. Besides running the benchmarks it has helper modes, started by the
// benchmarks themselves in a fresh process of their own (see ChildProcess.h):
//   torvi_bench --bench-helper bare-window FRAMES   a window with a GL context, cleared and swapped
//   torvi_bench --bench-helper bare-window-quad FRAMES   the same, drawing one textured quad a frame
//                                                   (the driver's fixed cost of compiling a shader)
//   torvi_bench --bench-helper frame-cost           start scene frame vs clear-and-swap, windowed
//   torvi_bench --bench-helper steady-allocs MODE   allocations per settled frame, headless|windowed
// Helpers print "name=value" figures on standard output.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "FrameTiming.h"
#include "GameRun.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"

namespace {

void Clear(Engine::Window& window) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const glm::ivec2 size = window.DrawableSize();
    glViewport(0, 0, size.x, size.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// One textured quad: the least a program that draws anything makes the driver compile and keep.
class TexturedQuad {
public:
    TexturedQuad() {
        const char* vertex =
            "#version 330 core\nlayout(location=0) in vec2 p;out vec2 uv;"
            "void main(){uv=p*0.5+0.5;gl_Position=vec4(p*0.5,0.0,1.0);}";
        const char* fragment =
            "#version 330 core\nin vec2 uv;uniform sampler2D image;out vec4 color;"
            "void main(){color=texture(image,uv);}";
        program_ = glCreateProgram();
        for (auto [type, source] :
             {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
            const GLuint shader = glCreateShader(type);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(program_, shader);
            glDeleteShader(shader);
        }
        glLinkProgram(program_);
        const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        glGenVertexArrays(1, &vao_);
        glBindVertexArray(vao_);
        glGenBuffers(1, &buffer_);
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glEnableVertexAttribArray(0);
        const std::vector<uint8_t> pixels(64 * 64 * 4, 200);
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    ~TexturedQuad() {
        glDeleteTextures(1, &texture_);
        glDeleteBuffers(1, &buffer_);
        glDeleteVertexArrays(1, &vao_);
        glDeleteProgram(program_);
    }
    void Draw() const {
        glUseProgram(program_);
        glBindVertexArray(vao_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }

private:
    GLuint program_ = 0, vao_ = 0, buffer_ = 0, texture_ = 0;
};

int BareWindow(int frames, bool drawQuad) {
    Engine::Log::SetEchoToStderr(false);
    Engine::Runtime runtime;  // the window hands its events to the running engine's input
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
    std::string error;
    auto window = Engine::Window::Open({}, error);
    if (!window) return 1;
    window->SetVsync(false);
    std::optional<TexturedQuad> quad;
    if (drawQuad) quad.emplace();
    for (int i = 0; i < frames; ++i) {
        window->Pump();
        Clear(*window);
        if (quad) quad->Draw();
        window->Present();
    }
    glFinish();
    quad.reset();
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return 0;
}

// One frame of the start scene as the render phase draws it, against a clear and a swap of the same
// window, alternating so that both see the same machine load.
int FrameCost() {
    Bench::GameRun game(Bench::RunMode::Windowed);
    if (!game.Ok()) {
        std::printf("error=1\n");
        return 1;
    }
    // The start scene as the first frames show it (the world is not stepped while measuring: the
    // start scene would soon give way to a level).
    game.Frames(2);
    Engine::Window& window = *Engine::Platform::MainWindow();
    constexpr int kRounds = 300;
    Bench::FrameVsClearAndSwap timing(window);
    timing.Reserve(kRounds);
    const uint64_t allocationsBefore = Bench::AllocationCount();
    for (int i = 0; i < kRounds; ++i) timing.Round();
    const double renderAllocations = double(Bench::AllocationCount() - allocationsBefore) / kRounds;
    const Engine::RenderStats& drawn = Engine::RenderSystem::LastStats();
    std::printf("scene_ms=%f\nbare_ms=%f\nrender_allocs=%f\nmesh_draws=%d\ncanvas_items=%d\n",
                timing.FrameMs(), timing.BareMs(), renderAllocations, drawn.meshDraws, drawn.canvasItems);
    return 0;
}

int SteadyAllocations(Bench::RunMode mode) {
    Bench::GameRun game(mode);
    if (!game.Ok()) {
        std::printf("error=1\n");
        return 1;
    }
    game.Frames(180);  // the game has settled: the start scene gave way to an idle level
    constexpr int kFrames = 120;
    const uint64_t before = Bench::AllocationCount();
    game.Frames(kFrames);
    std::printf("allocs_per_frame=%f\n", double(Bench::AllocationCount() - before) / kFrames);
    return 0;
}

int Helper(int argc, char** argv) {
    const std::string mode = argc > 2 ? argv[2] : "";
    if (mode == "bare-window" || mode == "bare-window-quad")
        return BareWindow(argc > 3 ? std::atoi(argv[3]) : 60, mode == "bare-window-quad");
    if (mode == "frame-cost") return FrameCost();
    if (mode == "steady-allocs")
        return SteadyAllocations(argc > 3 && std::strcmp(argv[3], "windowed") == 0
                                     ? Bench::RunMode::Windowed
                                     : Bench::RunMode::Headless);
    std::fprintf(stderr, "unknown helper mode \"%s\"\n", mode.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--bench-helper") == 0) return Helper(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
