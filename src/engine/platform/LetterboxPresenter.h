#pragma once
// LetterboxPresenter: moves the finished frame from the lower-left corner of the window's back buffer
// (where the renderer draws a frame of the screen's size) into the letterbox (Screen::Letterbox()),
// with black bars around it, just before the buffer swap. Costs two blits, and only while the window's
// shape differs from the picture's: a window of the picture's shape needs nothing. Needs the window's
// OpenGL context current; Release before the context goes.
#include <glm/vec2.hpp>

#include "engine/platform/Screen.h"

namespace Engine {

class LetterboxPresenter {
public:
    LetterboxPresenter() = default;
    ~LetterboxPresenter();
    LetterboxPresenter(const LetterboxPresenter&) = delete;
    LetterboxPresenter& operator=(const LetterboxPresenter&) = delete;

    void Move(const PixelRect& box);
    void Release();

private:
    bool Ready(int width, int height);  // the holding buffer, made or remade for this size

    unsigned fbo_ = 0;
    unsigned color_ = 0;
    glm::ivec2 size_{0, 0};
};

}  // namespace Engine
