/*
 * Fills the lotto's prize list from the game data and keeps the player's choice about seeing the
 * help again. InitOnce wires the buttons and writes the rows; the toggle changes only a member,
 * which OnExit writes to the preference that the lotto page reads before opening the help by
 * itself.
 */
#include "hubgames/GlimraLottoHelpView.h"

#include "data/GameData.h"
#include "data/GlimLottoData.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "hub/ViewParts.h"
#include "hubgames/GlimraLottoController.h"
#include "ui/ContextManager.h"

void GlimraLottoHelpView::InitOnce(TorviGame::BaseContext*) {
    Engine::Transform* root = GetTransform();
    ViewParts::OnClick(root, "frame/play", [] {
        ViewParts::Tone("button_click");
        TorviGame::ContextManager::Instance()->Pop();
    });
    // The mark starts from the member, which is false, and not from the stored preference.
    ViewParts::SetShown(root, "frame/not_show/check", notShow);
    ViewParts::OnClick(root, "frame/not_show", [this] {
        ViewParts::Tone("button_click");
        notShow = !notShow;
        ViewParts::SetShown(GetTransform(), "frame/not_show/check", notShow);
    });
    const auto& prizes = TorviGame::GameData::Instance()->glimLottoDataList;
    for (size_t i = 0; i < prizes.size(); ++i) {
        Engine::Text* text = ViewParts::TextAt(root, "frame/rewards/" + std::to_string(i));
        // Rows are numbered from 0, so the first missing text ends the list and i equals the rows
        // filled: three texts for five prizes log "3 of the 5".
        if (!text) {
            Engine::Log::Warning("lotto help: the template lists " + std::to_string(i) + " of the " +
                                 std::to_string(prizes.size()) + " prize rows");
            break;
        }
        text->SetText(prizes[i]->hitType != 0 ? "$" + ViewParts::ShortestText(prizes[i]->dollar)
                                              : std::to_string(prizes[i]->token) + " tokens");
    }
}

void GlimraLottoHelpView::OnEnter(TorviGame::BaseContext* context) {
    BaseView::OnEnter(context);
    ViewParts::Tone("ui_in");
}

void GlimraLottoHelpView::OnExit(TorviGame::BaseContext* context) {
    BaseView::OnExit(context);
    // Writes 0 as well as 1, so closing with the mark off turns the automatic help back on.
    if (auto stored = Engine::Prefs::SetInt(GlimraLottoController::kHelpNotShowKey, notShow ? 1 : 0); !stored)
        Engine::Log::Warning("lotto help: the choice could not be stored: " + stored.error);
    DestroySelf();
}

void GlimraLottoHelpView::OnPause(TorviGame::BaseContext*) {
    GetSceneObject()->SetActive(false);
}
void GlimraLottoHelpView::OnResume(TorviGame::BaseContext*) {
    GetSceneObject()->SetActive(true);
}
