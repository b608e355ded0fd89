#pragma once
// ShopViewContext: opens the knife shop; the home screen and the end view push it without a callback.
#include "ui/BaseContext.h"

class ShopViewContext : public TorviGame::BaseContext {
public:
    static constexpr const char* kPath = "View/ShopView";
    explicit ShopViewContext(std::function<void()> closeCallback = {})
        : BaseContext(TorviGame::UIType(kPath), std::move(closeCallback)) {}
};
