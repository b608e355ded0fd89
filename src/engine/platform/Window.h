#pragma once
// Window: the game's one desktop window with its OpenGL context (3.3 core, or GLES 3 where only
// that exists). Pump() turns the window's events into engine input (engine/input/Input.h): the left
// mouse button is the touch pointer, Escape (and a phone's back key) the back key, typed text goes to
// Input::TextTyped. F11 toggles full screen, F12 saves a screenshot to the pictures folder. Focus and
// minimising are told to Platform (which pauses and mutes while the player is away); closing the
// window asks the app to quit. Resizing keeps the settings' aspect: the screen (engine/platform/Screen.h)
// becomes the largest centred rectangle of that shape, with bars around it.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/io/Result.h"

struct SDL_KeyboardEvent;

namespace Engine {

enum class WindowVisibility { Shown, Hidden };

struct WindowOptions {
    int width = 0;      // window pixels; 0: setting "window.width" (540)
    int height = 0;     // 0: setting "window.height" (960)
    std::string title;  // empty: setting "window.title"
    WindowVisibility visibility = WindowVisibility::Shown;
    bool fullscreen = false;  // the desktop's resolution, no mode change
};

class Window {
public:
    // Opens the window and makes its context current. SDL's video part must be started
    // (Platform does that). nullptr with `error` saying what failed when there is no display or no
    // suitable OpenGL.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size of the drawing surface in pixels (can differ from the window size on high-density screens).
    glm::ivec2 DrawableSize() const;
    // A new window size in points (the desktop may refuse or adjust it); the letterbox follows.
    void Resize(int width, int height);
    void SetFullscreen(bool on);
    bool IsFullscreen() const;
    // Window size in pixels of the drawing surface, bars included.
    glm::ivec2 Size() const { return DrawableSize(); }
    // Handles every waiting event; call once per frame before Input::NewFrame.
    void Pump();
    // Shows the finished frame (buffer swap).
    void Present();
    // Turns waiting for the display's refresh on or off; false when the driver refuses.
    bool SetVsync(bool on);
    // The display's refresh rate in Hz, 0 when unknown.
    int RefreshRate() const;

private:
    // F11 and F12; true when the key was one of them (not passed to the game).
    bool HandleDesktopKey(const SDL_KeyboardEvent& key);
    struct Private {};  // only Open makes windows

public:
    explicit Window(Private);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace Engine
