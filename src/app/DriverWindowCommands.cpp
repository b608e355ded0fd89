// The driver's window commands: what the desktop shows of the game (full screen, size, the letterbox,
// focus, pause and mute) and the desktop events a headless run cannot get from a real window.
#include "app/Driver.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"

using Engine::Fail;
using Engine::Ok;
using Engine::Platform;
using Engine::Result;
using Json = Driver::Json;

namespace {

// Takes nothing but a JSON boolean: a missing key, the number 1 and the text "true" all end in the
// same failure.
Result<bool> RequireBool(const Json& request, const char* key) {
    auto it = request.find(key);
    if (it == request.end() || !it->is_boolean())
        return Fail(std::string("\"") + key + "\" must be true or false");
    return it->get<bool>();
}

// Carries out the request's "do", when it has one, before the state is read back.
Result<> Act(const Json& request, Json& reply) {
    const std::string action = TRY(Driver::OptionalString(request, "do", ""));
    // Without an action the command is a pure query, and the caller goes straight on to reading
    // the state.
    if (action.empty()) return Ok();
    if (action == "focus") {
        // The flag is read before the platform is called, so a bad request leaves the focus as it
        // was. The other actions keep to the same order.
        Platform::SetFocused(TRY(RequireBool(request, "focused")));
    } else if (action == "minimise") {
        Platform::SetMinimised(TRY(RequireBool(request, "minimised")));
    } else if (action == "fullscreen") {
        Engine::Window* window = Platform::MainWindow();
        if (!window) return Fail("there is no window to make full screen in a headless run");
        window->SetFullscreen(TRY(RequireBool(request, "on")));
    } else if (action == "resize") {
        Engine::Window* window = Platform::MainWindow();
        if (!window) return Fail("there is no window to resize in a headless run");
        const int64_t width = TRY(Driver::RequireInt(request, "width"));
        const int64_t height = TRY(Driver::RequireInt(request, "height"));
        // The range is checked while the values are still 64 bits wide, which makes the casts to
        // int below lossless. Cast first, a width of 4294967297 would typically turn into 1 and
        // pass.
        if (width < 1 || height < 1 || width > 16384 || height > 16384)
            return Fail("\"width\" and \"height\" must be between 1 and 16384");
        window->Resize(static_cast<int>(width), static_cast<int>(height));
    } else if (action == "screenshotKey") {
        // The path goes into the same reply that the window state is added to afterwards, so this
        // action answers with both.
        reply["file"] = TRY(Platform::SaveScreenshotToPictures());
    } else {
        return Fail("\"do\" must be focus, minimise, fullscreen, resize or screenshotKey");
    }
    return Ok();
}

}  // namespace

void AddWindowCommands(Driver& driver) {
    driver.Add("window", [](const Json& request, Json& reply) -> Result<> {
        // The action comes first so that the fields below describe the window after it. If it
        // fails, the command ends here and none of them are written.
        TRY(Act(request, reply));
        const Engine::Window* window = Platform::MainWindow();
        const Engine::PixelRect box = Engine::Screen::Letterbox();
        const Engine::Presence presence = Platform::CurrentPresence();
        reply["windowed"] = window != nullptr;
        reply["fullscreen"] = window && window->IsFullscreen();
        // A headless run has no window to measure, so the size comes from the engine's screen
        // instead.
        if (window)
            reply["size"] = {window->Size().x, window->Size().y};
        else
            reply["size"] = {Engine::Screen::Width(), Engine::Screen::Height()};
        reply["letterbox"] = {{"x", box.x}, {"y", box.y}, {"width", box.width}, {"height", box.height}};
        reply["focused"] = presence.focused;
        reply["minimised"] = presence.minimised;
        reply["paused"] = presence.paused;
        reply["muted"] = presence.muted;
        return Ok();
    });
}
