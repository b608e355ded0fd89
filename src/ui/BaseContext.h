#pragma once
// BaseContext: one entry of the view stack. It names the view to open and carries what the view
// needs: each view has its own context class, derived from this one, that adds the view's
// parameters. A context lives while it is on the stack (ContextManager holds it); a view that wants
// to keep its context longer takes shared_from_this().
#include <functional>
#include <memory>

#include "ui/UIType.h"

namespace TorviGame {

class BaseContext : public std::enable_shared_from_this<BaseContext> {
public:
    // `closeCallback` (may be empty) runs when the view exits.
    explicit BaseContext(UIType viewType, std::function<void()> closeCallback = {})
        : closeCallback(std::move(closeCallback)), viewType_(std::move(viewType)) {}
    virtual ~BaseContext() = default;

    const UIType& ViewType() const { return viewType_; }

    std::function<void()> closeCallback;

private:
    friend class ContextManager;  // keeps the suffixes of multiple-push views apart
    UIType viewType_;
};

}  // namespace TorviGame
