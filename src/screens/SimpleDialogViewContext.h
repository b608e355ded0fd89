#pragma once
// SimpleDialogViewContext: the two-button dialog. `okCallback` runs on OK (the dialog stays open
// unless the callback closes it); cancel pops the dialog. The template shows `message`.
#include <string>

#include "ui/BaseContext.h"

class SimpleDialogViewContext : public TorviGame::BaseContext {
public:
    static constexpr const char* kPath = "View/SimpleDialogView";
    SimpleDialogViewContext(std::string message, std::function<void()> okCallback)
        : BaseContext(TorviGame::UIType(kPath)),
          message(std::move(message)),
          okCallback(std::move(okCallback)) {}

    std::string message;
    std::function<void()> okCallback;
};
