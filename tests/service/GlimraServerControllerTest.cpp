// Which error view the hub's controller opens for a result code, by the scene shown.
#include "service/GlimraServerController.h"

#include <gtest/gtest.h>

namespace {

using TorviGame::GlimraErrorView;
using TorviGame::GlimraServerController;

TEST(GlimraServerControllerTest, ResultCodesOpenTheirViewByScene) {
    struct Case {
        const char* code;
        const char* scene;
        GlimraErrorView view;
    };
    const Case cases[] = {
        {"1000", "StartScene", GlimraErrorView::NetworkErrorRetrySignIn},
        {"1000", "GameScene", GlimraErrorView::NetworkError},
        {"0000", "GameScene", GlimraErrorView::None},
        {"0000", "StartScene", GlimraErrorView::None},
        {"1001", "StartScene", GlimraErrorView::None},
        {"1009", "GameScene", GlimraErrorView::ErrorCode},
        // An accepted cash-out is confirmed by its own view, not shown as an error.
        {"1005", "Ingame", GlimraErrorView::None},
        {"1005", "GameScene", GlimraErrorView::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlimraServerController::ViewFor(c.code, c.scene), c.view) << c.code << " in " << c.scene;
}

}  // namespace
