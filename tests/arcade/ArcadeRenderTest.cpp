// A live level drawn by the real program in a window (Xvfb in CI): the screenshot shows the light
// pillar, coloured platforms and the ball over the background, not one flat colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/io/Files.h"
#include "engine/render/ImageCodec.h"
#include "support/ProgramProcess.h"
#include "support/ShotPixels.h"
#include "support/TempDir.h"

namespace {
bool IsGreyLight(Rgb c) {
    return c.r > 170 && std::abs(c.r - c.g) < 18 && std::abs(c.g - c.b) < 18;
}
bool IsSaturated(Rgb c) {
    const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi - lo > 90;
}
}  // namespace

TEST(ArcadeRenderTest, ALiveLevelShowsThePillarPlatformsAndBall) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    TempDir dir;
    const std::string shot = dir.File("level.png");
    std::string out, err;
    const int code = ProgramProcess::Run(
        {"--frames", "150", "--screenshot", shot, "--seed", "3", "--data-dir", dir.File("data")}, &out, &err);
    ASSERT_EQ(code, 0) << err;
    std::string bytes;
    ASSERT_TRUE(Engine::Files::ReadText(shot, bytes).ok);
    Engine::ImageCodec::Image image;
    std::string error;
    ASSERT_TRUE(Engine::ImageCodec::Decode(bytes, image, error)) << error;
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);

    int pillar = 0, coloured = 0;
    std::set<int> buckets;
    for (int y = 0; y < image.height; y += 4)
        for (int x = 0; x < image.width; x += 4) {
            const Rgb c = PixelAt(image, x, y);
            buckets.insert((c.r / 32) * 64 + (c.g / 32) * 8 + c.b / 32);
            coloured += IsSaturated(c);
            if (x > 200 && x < 340 && y < 480) pillar += IsGreyLight(c);
        }
    EXPECT_GT(buckets.size(), 12u) << "a picture, not one flat colour";
    EXPECT_GT(pillar, 200) << "the light pillar stands in the middle of the upper half";
    EXPECT_GT(coloured, 3000) << "coloured platforms fill the lower half";
    // The ball wears the first skin's yellow, in front of the pillar. A windowed run paces its frames
    // by the clock, so where in its bounce the ball is at the last frame varies: look over its whole path.
    int ball = 0;
    for (int y = 250; y < 750; ++y)
        for (int x = 170; x < 370; ++x) {
            const Rgb c = PixelAt(image, x, y);
            ball += c.r > 190 && c.g > 165 && c.b < 120;
        }
    EXPECT_GT(ball, 300) << "the ball in front of the pillar";
    const Rgb corner = PixelAt(image, 4, 4);
    EXPECT_FALSE(corner.r == 0x22 && corner.g == 0x30 && corner.b == 0x4F)
        << "still the placeholder's clear colour";
}
