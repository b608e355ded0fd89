#pragma once
// RateUsPopupView: the five-star rate-us popup. Stars below the chosen one turn yellow. Submitting
// without a star asks for one and stays; 4 or 5 stars close the popup and open the store page; 1 to
// 3 stars thank the player and close it. Either answer stops the rate-us offer for good.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/BaseView.h"

namespace Engine {
class Image;
class Reflector;
struct Sprite;
}  // namespace Engine

class RateUsPopupView : public TorviGame::BaseView {
public:
    static constexpr int kStarCount = 5;
    static constexpr const char* kNoStarToast = "Please select review stars!";
    static constexpr const char* kThanksToast = "Thank you for your review!";

    static void Reflect(Engine::Reflector& r);

    void OnStartBtnClick(int star);
    void OnSubmitBtnClick();

    void InitOnce(TorviGame::BaseContext* context) override;
    void OnExit(TorviGame::BaseContext* context) override;

    std::shared_ptr<Engine::Sprite> yellowStar, grayStar;
    std::vector<Engine::Ref<Engine::Image>> stars;
    int rateLevel = -1;
    bool isRate = false;
};
