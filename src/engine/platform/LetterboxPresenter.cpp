/*
 * Shifts the frame from the window's lower-left corner to its letterbox by copying it to an
 * offscreen buffer, clearing the window to black and copying it back at the box's offset. The
 * buffer is kept between calls and remade when the picture size changes.
 */
#include "engine/platform/LetterboxPresenter.h"

#include <epoxy/gl.h>

namespace Engine {

LetterboxPresenter::~LetterboxPresenter() {
    Release();
}

void LetterboxPresenter::Move(const PixelRect& box) {
    // A box at the origin is already in place. A 1280x720 box at (0, 40) goes on, and its rows
    // land at 40 to 760.
    if ((box.x == 0 && box.y == 0) || box.width <= 0 || box.height <= 0) return;
    if (!Ready(box.width, box.height)) return;
    // The frame and its destination may overlap, so it goes through a buffer of its own.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(0, 0, box.width, box.height, 0, 0, box.width, box.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // glClear obeys the scissor test, which could otherwise leave old frame pixels in the bars.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(0, 0, box.width, box.height, box.x, box.y, box.x + box.width, box.y + box.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void LetterboxPresenter::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    // Zeroed names make a repeated Release harmless, such as the destructor's after an explicit
    // one.
    fbo_ = color_ = 0;
    size_ = {0, 0};
}

bool LetterboxPresenter::Ready(int width, int height) {
    if (fbo_ && size_ == glm::ivec2(width, height)) return true;
    Release();
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Release();
        return false;
    }
    size_ = {width, height};
    return true;
}

}  // namespace Engine
