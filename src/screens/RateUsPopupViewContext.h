#pragma once
// RateUsPopupViewContext: the five-star rate-us popup. `callback` is kept for the caller; the popup
// itself never calls it.
#include "ui/BaseContext.h"

class RateUsPopupViewContext : public TorviGame::BaseContext {
public:
    static constexpr const char* kPath = "View/RateUsView";
    explicit RateUsPopupViewContext(std::function<void(bool)> callback = {})
        : BaseContext(TorviGame::UIType(kPath)), callback(std::move(callback)) {}

    std::function<void(bool)> callback;
};
