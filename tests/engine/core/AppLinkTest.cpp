// Which links App::OpenURL lets through to the desktop's opener (headless: nothing is started).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

using Engine::App;

class AppLinkTest : public EngineFixture {};

TEST_F(AppLinkTest, OnlyWebAndMailLinksAreOpened) {
    struct Case {
        std::string link;
        bool opened;
    };
    const std::vector<Case> cases = {
        {"https://torvi.example.com/privacy", true},
        {"http://torvi.example.com/", true},
        {"mailto:support@torvi.example.com?subject=To%3ATorvi", true},
        {"HTTPS://TORVI.EXAMPLE.COM/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://torvi.example.com/", false},
        {"torvi-handler:run", false},
        {"--help", false},
        {"-x https://torvi.example.com/", false},
        {"torvi.example.com/privacy", false},
        {"", false},
        {"https://torvi.example.com/\nmore", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // Clearing the log makes its count cover this link alone. The list of opened links keeps
        // growing from case to case, so only its growth is compared.
        Engine::Log::Clear();
        const size_t before = App::OpenedURLs().size();
        EXPECT_EQ(App::OpenURL(c.link), c.opened);
        EXPECT_EQ(App::OpenedURLs().size(), before + (c.opened ? 1 : 0));
        EXPECT_EQ(Engine::Log::Count("only http, https and mailto links are opened"), c.opened ? 0 : 1);
    }
}
