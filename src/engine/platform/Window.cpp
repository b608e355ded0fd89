/*
 * Owns the SDL window and its OpenGL context, and turns SDL events into calls on Input, Platform,
 * Screen and App. Open builds the State in steps and returns the window only when each has worked;
 * an early return destroys whatever exists by then. Every size change made here ends in FitScreen,
 * which recomputes the letterbox that ToEnginePoint and Present read back from Screen. The
 * screenshot key only records a request, which Pump serves after its event loop, over two calls if
 * frames first have to be kept.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/LetterboxPresenter.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Screenshot.h"

namespace Engine {

namespace {

constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;

// False means the key has no engine counterpart and `key` is left unset, so the caller must test
// the result before using it.
bool ToKey(SDL_Keycode code, Key& key) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            key = Key::Back;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            key = Key::Enter;
            return true;
        case SDLK_BACKSPACE:
            key = Key::Backspace;
            return true;
        case SDLK_DELETE:
            key = Key::Delete;
            return true;
        case SDLK_LEFT:
            key = Key::Left;
            return true;
        case SDLK_RIGHT:
            key = Key::Right;
            return true;
        case SDLK_UP:
            key = Key::Up;
            return true;
        case SDLK_DOWN:
            key = Key::Down;
            return true;
        case SDLK_HOME:
            key = Key::Home;
            return true;
        case SDLK_END:
            key = Key::End;
            return true;
        case SDLK_TAB:
            key = Key::Tab;
            return true;
        default:
            return false;
    }
}

// One attempt at a context of the given profile and version.
SDL_GLContext TryContext(SDL_Window* window, int profile, int major, int minor) {
    // SDL reads these when a context is created, so each attempt sets all three again before
    // asking.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
    return SDL_GL_CreateContext(window);
}

// Where the screenshot key's request stands.
enum class Shot { None, Wanted, Kept };

}  // namespace

// Everything tied to the SDL handles. Either handle may still be null when this is destroyed,
// because Open gives up part way by simply dropping the window.
struct Window::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    glm::ivec2 aspect{kDefaultWidth, kDefaultHeight};
    LetterboxPresenter letterbox;
    // Goes from None to Wanted on F12, to Kept when the first save fails, and back to None once a
    // save succeeds or the second one fails.
    Shot shot = Shot::None;
    glm::ivec2 windowedSize{0, 0};  // the window's size before it went full screen

    // The screenshot key's picture. Frames normally go straight to the window and cannot be read,
    // so the renderer is asked to keep one frame, and stops keeping them once it is saved. A failure
    // is for the log: the game goes on either way.
    void TakeWantedScreenshot() {
        if (shot == Shot::None) return;
        Result<std::string> saved = Platform::SaveScreenshotToPictures();
        // The first failure is taken to mean that no readable frame was kept: keeping is switched
        // on and the next Pump tries again. In state Kept a failure falls through to the log, so
        // there is at most one retry.
        if (!saved && shot == Shot::Wanted) {
            Screenshot::KeepFrames(true);
            shot = Shot::Kept;
            return;
        }
        if (!saved) Log::Warning("screenshot not saved: " + saved.error);
        // Only undone when this request switched it on; a save that worked at the first try never
        // did.
        if (shot == Shot::Kept) Screenshot::KeepFrames(false);
        shot = Shot::None;
    }

    // Release runs with the context current, because OpenGL objects can only be deleted in their
    // own context. The context then goes before the window it was made for.
    ~State() {
        if (context) {
            SDL_GL_MakeCurrent(window, context);
            letterbox.Release();
            SDL_GL_DeleteContext(context);
        }
        if (window) SDL_DestroyWindow(window);
    }

    // Mouse positions come in window points from the top; the engine wants screen pixels from the
    // bottom, and the screen starts where the letterbox does.
    glm::vec2 ToEnginePoint(int x, int y) const {
        // On a 540 x 960 window with a 1080 x 1920 surface both scales are 2, so a click at (100,
        // 200) with no bars becomes (200, 1920 - 400) = (200, 1520). Clicks on the bars give
        // points outside the screen, such as a negative x on the left one.
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        const float sx = ww > 0 ? float(dw) / ww : 1.0f, sy = wh > 0 ? float(dh) / wh : 1.0f;
        const PixelRect box = Screen::Letterbox();
        return {x * sx - box.x, dh - y * sy - box.y};
    }

    // Measures in drawable pixels, not window points, to match the renderer. A surface of size
    // zero gives an empty rectangle and a 0 x 0 screen.
    void FitScreen(const Window& owner) {
        const glm::ivec2 size = owner.DrawableSize();
        Screen::SetLetterbox(FitAspect(size.x, size.y, aspect.x, aspect.y));
    }

    // Focus and minimising are passed on as separate facts; Platform decides what they mean for
    // pause and sound. Maximising also ends the minimised state, since a window can go straight
    // from one to the other.
    void HandleWindowEvent(const SDL_WindowEvent& e, Window& owner) {
        switch (e.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                FitScreen(owner);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                Platform::SetFocused(false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                Platform::SetFocused(true);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                Platform::SetMinimised(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                Platform::SetMinimised(false);
                break;
            default:
                break;
        }
    }
};

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    // Only positive sizes count as given. Width and height are decided separately, so one may come
    // from the options and the other from the settings.
    const int width = options.width > 0 ? options.width : Settings::GetInt("window.width", kDefaultWidth);
    const int height =
        options.height > 0 ? options.height : Settings::GetInt("window.height", kDefaultHeight);
    const std::string title =
        options.title.empty() ? Settings::GetString("window.title", "Torvi") : options.title;

    // The framebuffer attributes must be set before SDL_CreateWindow, which chooses the window's
    // pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);  // frames are drawn straight into the window
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visibility == WindowVisibility::Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    auto window = std::make_unique<Window>(Private{});
    window->state_ = std::make_unique<State>();
    State& s = *window->state_;
    s.window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!s.window) {
        error = std::string("cannot open a ") + std::to_string(width) + "x" + std::to_string(height) +
                " window: " + SDL_GetError();
        return nullptr;
    }
    // Desktop OpenGL is tried first and GLES only when that fails, so the error below carries
    // SDL's message for the GLES attempt.
    s.context = TryContext(s.window, SDL_GL_CONTEXT_PROFILE_CORE, 3, 3);
    if (!s.context) s.context = TryContext(s.window, SDL_GL_CONTEXT_PROFILE_ES, 3, 0);
    if (!s.context) {
        error = std::string("no OpenGL 3.3 or GLES 3 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(s.window, s.context);
    // Without this SDL may send no SDL_TEXTINPUT events, and Pump would have no typed text to pass
    // on.
    SDL_StartTextInput();
    // The picture's shape is the configured window's, whatever size the window gets later.
    s.aspect = {std::max(1, width), std::max(1, height)};
    // SetFullscreen records this size only when it enters full screen itself, which a window
    // opened that way never does.
    if (options.fullscreen) s.windowedSize = {width, height};  // what leaving full screen goes back to
    // Needs the aspect set above; before that the default shape would be used.
    s.FitScreen(*window);
    return window;
}

Window::Window(Private) {}
Window::~Window() = default;

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(state_->window, &w, &h);
    return {w, h};
}

// Empties SDL's queue in order, so a press and release that arrive together are both injected.
// Mouse events are converted with the letterbox as it stands then, which includes a resize handled
// earlier in the same loop.
void Window::Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                App::Quit(0);
                break;
            case SDL_WINDOWEVENT:
                state_->HandleWindowEvent(e.window, *this);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::InjectPointer(PointerAction::Down, state_->ToEnginePoint(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::InjectPointer(PointerAction::Up, state_->ToEnginePoint(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                Input::InjectPointer(PointerAction::Move, state_->ToEnginePoint(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEWHEEL:
                Input::InjectScroll(float(e.wheel.y));
                break;
            case SDL_KEYDOWN: {
                // F11 and F12 stop here; other keys go on to ToKey, and those it does not know are
                // dropped.
                if (HandleDesktopKey(e.key)) break;
                Key key;
                if (ToKey(e.key.keysym.sym, key)) Input::InjectKey(key);
                break;
            }
            case SDL_TEXTINPUT:
                Input::InjectText(e.text.text);
                break;
            default:
                break;
        }
    }
    // After the loop, so that an F12 from this batch is served in the same call.
    state_->TakeWantedScreenshot();
}

void Window::Resize(int width, int height) {
    SDL_SetWindowSize(state_->window, width, height);
    state_->FitScreen(*this);
}

// The windowed size is saved only on the way in. Asking for full screen twice must not overwrite
// it with the size of the full screen.
void Window::SetFullscreen(bool on) {
    const bool was = IsFullscreen();
    if (on && !was) SDL_GetWindowSize(state_->window, &state_->windowedSize.x, &state_->windowedSize.y);
    if (SDL_SetWindowFullscreen(state_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("cannot change full screen: ") + SDL_GetError());
    // Without a window manager to put it back, the window would keep the whole screen's size.
    if (!on && was && state_->windowedSize.x > 0) {
        glm::ivec2 size;
        SDL_GetWindowSize(state_->window, &size.x, &size.y);
        if (size != state_->windowedSize)
            SDL_SetWindowSize(state_->window, state_->windowedSize.x, state_->windowedSize.y);
    }
    // Done even when the change failed, so the letterbox matches whatever size the window has now.
    state_->FitScreen(*this);
}

bool Window::IsFullscreen() const {
    // SDL's desktop full-screen value includes the plain full-screen bit, so a test against zero
    // accepts either kind.
    return (SDL_GetWindowFlags(state_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool Window::HandleDesktopKey(const SDL_KeyboardEvent& key) {
    // While F11 or F12 is held its repeats are swallowed without acting; otherwise the window
    // would flip back and forth.
    if (key.repeat) return key.keysym.sym == SDLK_F11 || key.keysym.sym == SDLK_F12;
    switch (key.keysym.sym) {
        case SDLK_F11:
            SetFullscreen(!IsFullscreen());
            return true;
        case SDLK_F12:
            // A press while a request is still waiting for its kept frame changes nothing, so that
            // request is not started over.
            if (state_->shot == Shot::None) state_->shot = Shot::Wanted;
            return true;
        default:
            return false;
    }
}

// The letterbox step must come before the swap, since it works on the frame that the swap then
// shows.
void Window::Present() {
    state_->letterbox.Move(Screen::Letterbox());
    SDL_GL_SwapWindow(state_->window);
}

bool Window::SetVsync(bool on) {
    return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

int Window::RefreshRate() const {
    // Filled only when the second call succeeds; the || keeps a failed display lookup from
    // reaching it.
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(state_->window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

}  // namespace Engine
