// The arcade's screens in real windows of three shapes (Xvfb in CI): the home view's buttons stay
// clear of the banner strip, and the playing view's level bar sits on screen below the top bar
// without covering its stage row or wallet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/io/Files.h"
#include "support/ProgramProcess.h"
#include "support/ShotPixels.h"
#include "support/TempDir.h"

namespace {
using Json = ProgramProcess::Json;

struct Box {
    double x0, y0, x1, y1;
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "[" << b.x0 << ", " << b.y0 << " .. " << b.x1 << ", " << b.y1 << "]";
}

bool Overlap(const Box& a, const Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

struct WindowShape {
    const char* name;
    int width, height;
};

void PrintTo(const WindowShape& shape, std::ostream* out) {
    *out << shape.name << " " << shape.width << "x" << shape.height;
}

class ScreenLayoutRenderTest : public ::testing::TestWithParam<WindowShape> {
protected:
    // The game opens in its 9:16 window, which the player then resizes to the shape under test: the
    // picture keeps its shape inside the window, with bars beside or above it.
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        const WindowShape shape = GetParam();
        torvi = std::make_unique<ProgramProcess>(
            std::vector<std::string>{"--drive", "--seed", "3", "--data-dir", dir.File("data")});
        const Json resized = torvi->Send(
            {{"op", "window"}, {"do", "resize"}, {"width", shape.width}, {"height", shape.height}});
        ASSERT_EQ(resized["ok"], true) << resized.dump();
        for (int i = 0; i < 100 && torvi->Send({{"op", "home"}})["shown"] != true; ++i)
            torvi->Send({{"op", "step"}, {"frames", 5}});
        torvi->Send({{"op", "step"}, {"frames", 40}});
        const Json window = torvi->Send({{"op", "window"}});
        ASSERT_EQ(window["size"], Json::array({shape.width, shape.height})) << window.dump();
        screen = torvi->Send({{"op", "rect"}, {"path", "Canvas/HomeView"}})["screen"];
        EXPECT_NEAR(screen[0].get<double>() / screen[1].get<double>(), 9.0 / 16.0, 0.01)
            << "the picture keeps its 9:16 shape: " << window.dump();
    }
    void TearDown() override {
        if (!torvi) return;
        torvi->Send({{"op", "quit"}});
        EXPECT_EQ(torvi->Wait(), 0);
    }

    Box Rect(const std::string& path) {
        Json reply = torvi->Send({{"op", "rect"}, {"path", path}});
        EXPECT_EQ(reply["ok"], true) << path << ": " << reply.dump();
        EXPECT_EQ(reply["active"], true) << path;
        const Json& r = reply["rect"];
        const double x = r["x"], y = r["y"], w = r["width"], h = r["height"];
        return {x, y, x + w, y + h};
    }
    void ExpectOnScreen(const std::string& path) {
        const Box b = Rect(path);
        EXPECT_GE(b.x0, -0.5) << path << " " << b;
        EXPECT_GE(b.y0, -0.5) << path << " " << b;
        EXPECT_LE(b.x1, screen[0].get<double>() + 0.5) << path << " " << b;
        EXPECT_LE(b.y1, screen[1].get<double>() + 0.5) << path << " " << b;
    }
    void ExpectApart(const std::string& a, const std::string& b) {
        EXPECT_FALSE(Overlap(Rect(a), Rect(b))) << a << " " << Rect(a) << " covers " << b << " " << Rect(b);
    }
    std::string Screenshot(const std::string& stem) {
        const std::string file = dir.File(stem + "_" + GetParam().name + ".png");
        EXPECT_EQ(torvi->Send({{"op", "screenshot"}, {"file", file}})["ok"], true);
        if (const char* keep = std::getenv("TORVI_KEEP_SCREENSHOTS"))
            std::filesystem::copy_file(file, std::string(keep) + "/" + stem + "_" + GetParam().name + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
        return file;
    }

    TempDir dir;
    std::unique_ptr<ProgramProcess> torvi;
    Json screen;
};

constexpr const char* kBanner = "AdBanner/strip";
constexpr const char* kLevelBar = "ViewManager/IngameView/PlayingView/LevelBarSlot/LevelBar";

}  // namespace

TEST_P(ScreenLayoutRenderTest, TheHomeButtonsClearTheBannerAndTheLevelBarClearsTheTopBar) {
    ASSERT_EQ(torvi->Send({{"op", "ads"}})["banner"], true) << "the level shows its banner";
    Screenshot("home");
    for (const char* button : {"Canvas/HomeView/bottom/Settings", "Canvas/HomeView/ShopBtn",
                               "Canvas/HomeView/Btn_play", "Canvas/HomeView/SettingBtn"}) {
        ExpectOnScreen(button);
        ExpectApart(button, kBanner);
    }
    ExpectApart("Canvas/HomeView/GameName", kLevelBar);  // the playing view's bar shows at home too
    const Json tap = torvi->Send({{"op", "tap"}, {"path", "Canvas/HomeView/bottom/Settings"}});
    EXPECT_EQ(tap["receiver"], "Canvas/HomeView/bottom/Settings") << "the banner does not take the tap";

    torvi->Send({{"op", "tap"}, {"path", "ViewManager/UIRoot/SettingView/back"}});
    torvi->Send({{"op", "step"}, {"frames", 10}});
    ASSERT_EQ(torvi->Send({{"op", "home"}, {"do", "play"}})["ok"], true);
    torvi->Send({{"op", "step"}, {"frames", 60}});  // the bar's slide-in
    Screenshot("playing");
    ExpectOnScreen(kLevelBar);
    ExpectOnScreen("ViewManager/TopView/Stage");
    ExpectApart(kLevelBar, "ViewManager/TopView/Stage");
    ExpectApart(kLevelBar, "ViewManager/TopView/Coins");
    ExpectApart(kLevelBar, "ViewManager/TopView/Image");
}

namespace {
struct PanelLabel {
    const char* open;  // the taps that open and close the view
    const char* close;
    const char* label;
};

// The brightness (0 to 255) of a "#RRGGBBAA" colour.
int Brightness(const std::string& hex) {
    const auto channel = [&](int i) { return std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16); };
    return (channel(0) * 3 + channel(1) * 6 + channel(2)) / 10;
}
}  // namespace

// A panel's label against what is drawn behind it: along the middle row of its rect (the screenshot
// holds the picture alone, as the rect counts) most pixels differ in brightness from the label's
// colour, so the label neither sinks into the frame's border nor into the panel's face.
TEST_P(ScreenLayoutRenderTest, PanelLabelsStandOutFromWhatIsBehindThem) {
    const PanelLabel labels[] = {
        {"Canvas/HomeView/bottom/Settings", "ViewManager/UIRoot/SettingView/back",
         "ViewManager/UIRoot/SettingView/titleText"},
        {"Canvas/HomeView/bottom/Settings", "ViewManager/UIRoot/SettingView/back",
         "ViewManager/UIRoot/SettingView/version"},
        {"Canvas/HomeView/ShopBtn", "ViewManager/UIRoot/ShopView/bg/back",
         "ViewManager/UIRoot/ShopView/bg/knife_panel/title"},
    };
    for (const PanelLabel& row : labels) {
        torvi->Send({{"op", "tap"}, {"path", row.open}});
        torvi->Send({{"op", "step"}, {"frames", 40}});
        const Box box = Rect(row.label);
        const Json color = torvi->Send(
            {{"op", "get"}, {"path", row.label}, {"component", "Text"}, {"field", "color"}})["value"];
        ASSERT_TRUE(color.is_string()) << row.label;
        const int brightness = Brightness(color);
        const auto shot = LoadShot(Screenshot("panel_label"));
        ASSERT_GT(shot.width, 0u);
        const int y = int(shot.height) - int((box.y0 + box.y1) / 2);
        const int x0 = int(box.x0), x1 = int(box.x1);
        const int apart = CountPixels(shot, x0, y - 1, x1, y + 2, [&](Rgb p) {
            return std::abs((p.r * 3 + p.g * 6 + p.b) / 10 - brightness) > 90;
        });
        EXPECT_GT(apart, (x1 - x0) * 3 / 2) << row.label << " " << box << " at row " << y;
        torvi->Send({{"op", "tap"}, {"path", row.close}});
        torvi->Send({{"op", "step"}, {"frames", 40}});
    }
}

// The quit dialog's question wraps inside the face of its panel, clear of the frame around it.
TEST_P(ScreenLayoutRenderTest, TheQuitQuestionWrapsInsideItsPanel) {
    torvi->Send({{"op", "key"}, {"key", "back"}});
    torvi->Send({{"op", "step"}, {"frames", 30}});
    const std::string message = "ViewManager/UIRoot/SimpleDialogView/bg/message";
    const Json texts = torvi->Send({{"op", "texts"}, {"path", message}})["texts"];
    ASSERT_EQ(texts.size(), 1u) << "the dialog shows its question";
    EXPECT_EQ(texts[0]["fits"], true) << texts.dump();
    const double frame = screen[0].get<double>() * 70.0 / 1080.0;  // the panel art's border
    const Box panel = Rect("ViewManager/UIRoot/SimpleDialogView/bg"), text = Rect(message);
    EXPECT_GE(text.x0, panel.x0 + frame) << text << " in " << panel;
    EXPECT_LE(text.x1, panel.x1 - frame) << text << " in " << panel;
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenLayoutRenderTest,
                         ::testing::Values(WindowShape{"phone", 540, 960}, WindowShape{"tall", 500, 1000},
                                           WindowShape{"wide", 1200, 600}),
                         [](const auto& info) { return std::string(info.param.name); });
