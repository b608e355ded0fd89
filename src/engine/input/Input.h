#pragma once
// Input: what the player did this frame — one pointer (the touch, or the mouse on a desktop), keys
// and typed text. The window's event pump or the automation driver feeds events in; they queue up and
// become visible together at the start of the next frame (Input phase), so every component sees the
// same state for the whole frame.
//
// Units: positions are window pixels with the origin at the LOWER-left corner, y up (divide by the
// canvas scale factor to get canvas reference pixels).
//
// A press and release within one frame (a quick tap) shows as PointerDown() and PointerUp() in the
// same frame with PointerHeld() false, so no tap is lost.
#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace Engine {

class World;

// Keys the game reacts to. Back is the phone's back key; Escape maps to it on a desktop.
enum class Key { Back, Enter, Backspace, Delete, Left, Right, Up, Down, Home, End, Tab };

enum class PointerAction { Down, Move, Up };

class Input {
public:
    // --- state of the current frame ---
    static bool PointerDown();           // pressed during the frame
    static bool PointerHeld();           // pressed at the end of the frame's events
    static bool PointerUp();             // released during the frame
    static glm::vec2 PointerPosition();  // latest position (window pixels, y up)
    static glm::vec2 PointerDelta();     // movement during the frame
    static float ScrollDelta();          // mouse wheel steps during the frame (positive: away from the user)
    static bool KeyDown(Key key);        // pressed during the frame (repeats count)
    static bool BackPressed() { return KeyDown(Key::Back); }
    static const std::string& TextTyped();  // UTF-8 typed during the frame

    // --- feeding (window pump, automation driver, tests); effective from the next frame ---
    static void InjectPointer(PointerAction action, glm::vec2 windowPosition);
    static void InjectScroll(float steps);
    static void InjectKey(Key key);
    static void InjectText(std::string_view utf8);

    // Makes the queued events the current frame's state; called once per frame at the Input phase.
    static void NewFrame();
    // Adds the Input-phase system to `world` (replacing an earlier one): runs `pump` (which injects
    // events, e.g. SDL's) and then NewFrame. The state itself belongs to the world as well.
    static void Install(World& world, std::function<void()> pump = {});
    static void Uninstall(World& world);
};

}  // namespace Engine
