#pragma once
// HubPopupView: the base of the hub's popups and notices. It follows the game's view convention:
// hidden while covered (OnPause), shown again when uncovered (OnResume), destroyed on exit. With
// `enterTone` set it plays that tone on enter ("ui_in" for most popups).
//
// The helpers find the template's children by path; a missing child is logged once with the view's
// name and the control is simply absent, so a template that lags behind the code still opens.
#include <functional>
#include <string>

#include "ui/BaseView.h"

namespace Engine {
class Button;
class Text;
class Transform;
}  // namespace Engine

class HubPopupView : public TorviGame::BaseView {
public:
    static void Reflect(Engine::Reflector& r) { BaseView::Reflect(r); }

    void OnEnter(TorviGame::BaseContext* context) override;
    void OnExit(TorviGame::BaseContext* context) override;
    void OnPause(TorviGame::BaseContext* context) override;
    void OnResume(TorviGame::BaseContext* context) override;

    // Plays a tone through the framework's audio manager, when there is one.
    static void Tone(const char* name);

protected:
    explicit HubPopupView(const char* enterTone = nullptr) : enterTone_(enterTone) {}

    Engine::Button* ButtonAt(const char* path) const;
    Engine::Text* TextAt(const char* path) const;
    Engine::Transform* ChildAt(const char* path) const;
    // Makes a press of the button at `path` run `onClick`; the button, or nullptr when there is none.
    Engine::Button* Wire(const char* path, std::function<void()> onClick) const;
    // Shows or hides the child at `path`, if it exists.
    void Show(const char* path, bool shown) const;
    void SetText(const char* path, std::string text) const;

private:
    const char* enterTone_;
};
