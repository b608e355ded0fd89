// The hub drawn by the real program in a window (Xvfb in CI): its first page with the spin card, the
// top bar and the five page icons of the bottom bar; then a scratch card scratched over its upper half,
// whose cells show through there while the lower half still shows the cover; then the daily reward
// popup, whose title reads on its panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "e2e/HubSceneFixture.h"
#include "engine/io/Files.h"
#include "engine/render/ImageCodec.h"

namespace {

struct Rgb {
    int r, g, b;
};

Engine::ImageCodec::Image Load(const std::string& file) {
    std::string bytes, error;
    Engine::ImageCodec::Image image;
    EXPECT_TRUE(Engine::Files::ReadText(file, bytes).ok);
    EXPECT_TRUE(Engine::ImageCodec::Decode(bytes, image, error)) << error;
    return image;
}

// Pixels of the box [x0, x1) x [y0, y1) (y from the top) that pass `test`.
int Count(const Engine::ImageCodec::Image& image, int x0, int y0, int x1, int y1,
          std::function<bool(Rgb)> test) {
    int n = 0;
    for (int y = y0; y < y1 && y < int(image.height); ++y)
        for (int x = x0; x < x1 && x < int(image.width); ++x) {
            const uint8_t* p = &image.pixels[(size_t(y) * image.width + x) * 4];
            n += test({p[0], p[1], p[2]});
        }
    return n;
}

bool Gold(Rgb c) {
    return c.r > 200 && c.g > 150 && c.b < 110;
}
bool Pink(Rgb c) {
    return c.r > 180 && c.g < 140 && c.b > 90;
}
bool Green(Rgb c) {
    return c.g > 150 && c.g > c.r + 40 && c.g > c.b + 40;
}
bool Light(Rgb c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}
bool Saturated(Rgb c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 80;
}

using HubSceneRenderTest = HubSceneFixture;

TEST_F(HubSceneRenderTest, TheHubsFirstPageAndAHalfScratchedCard) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    Start(true);
    Step(30);
    const std::string first = dir.File("hub.png"), scratched = dir.File("scratched.png");
    ASSERT_EQ(Send({{"op", "screenshot"}, {"file", first}})["ok"], true);
    Tap("GameScene/Hub/bottom/nav_scratch");
    Step(10);
    ASSERT_EQ(Cards()["top"]["state"], "scratchable");
    const Json half = Scratch(Bands(3, 0.05f, 0.4f));
    ASSERT_EQ(half["completed"], false);
    Step(5);
    ASSERT_EQ(Send({{"op", "screenshot"}, {"file", scratched}})["ok"], true);
    Tap("GameScene/Hub/bottom/nav_home");
    Step(10);
    Tap("GameScene/Hub/content/home/promo/mask/b1");  // the daily reward's banner entry
    Step(40);
    const Json title =
        Send({{"op", "rect"}, {"path", "GameScene/UIRoot/DailyRewardView/frame/title"}})["rect"];
    ASSERT_TRUE(title.is_object()) << "the daily reward popup is open";
    const std::string daily = dir.File("daily.png");
    ASSERT_EQ(Send({{"op", "screenshot"}, {"file", daily}})["ok"], true);
    Quit();

    const auto h = Load(first);
    ASSERT_EQ(h.width, 540);
    ASSERT_EQ(h.height, 960);
    EXPECT_GT(Count(h, 150, 135, 390, 185, Gold), 800) << "the page title";
    EXPECT_GT(Count(h, 130, 340, 410, 620, Saturated), 30000) << "the spin card's art in the middle";
    EXPECT_GT(Count(h, 130, 650, 410, 700, Pink), 3000) << "the prize banner under the card";
    EXPECT_GT(Count(h, 25, 850, 95, 915, Pink), 1000) << "the selected home-spin icon of the bottom bar";
    EXPECT_GT(Count(h, 340, 850, 410, 915, Green), 1000) << "the lotto icon of the bottom bar";

    const auto s = Load(scratched);
    const int upper = Count(s, 150, 385, 390, 470, Light);
    const int lower = Count(s, 150, 540, 390, 615, Light);
    EXPECT_GT(upper, 3000) << "the cells' tiles show where the cover is scratched off";
    EXPECT_LT(lower, upper / 4) << "the lower half is still covered";
    EXPECT_GT(Count(s, 150, 540, 390, 615, Saturated), 8000) << "the cover's art over the lower half";

    // The popup's title is drawn far darker than the cream face it sits on, so it reads.
    const auto d = Load(daily);
    const int middle = int(d.height) - int(title["y"].get<double>() + title["height"].get<double>() / 2);
    // Its middle two fifths runs through the text alone, clear of the frame's sides.
    const double centre = title["x"].get<double>() + title["width"].get<double>() / 2;
    const int x0 = int(centre - title["width"].get<double>() / 5),
              x1 = int(centre + title["width"].get<double>() / 5);
    EXPECT_GT(
        Count(d, x0, middle - 8, x1, middle + 8, [](Rgb c) { return (c.r * 3 + c.g * 6 + c.b) / 10 < 170; }),
        600)
        << "the daily reward's title";
}

}  // namespace
