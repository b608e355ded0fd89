// Both picture decoders refuse a file whose header claims more pixels than the game decodes, before
// allocating for them: a few bytes must not cost gigabytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/net/DecodedPicture.h"
#include "engine/render/ImageCodec.h"

namespace {

void Put32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = char((value >> (8 * i)) & 0xff);
}

// The 54 header bytes of a 24-bit BMP of `width` x `height`, without its pixels.
std::string BmpHeader(uint32_t width, uint32_t height) {
    std::string bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 2, 54);
    Put32(bytes, 10, 54);
    Put32(bytes, 14, 40);
    Put32(bytes, 18, width);
    Put32(bytes, 22, height);
    bytes[26] = 1;   // planes
    bytes[28] = 24;  // bits per pixel
    return bytes;
}

TEST(PictureLimitsTest, AHeaderClaimingTooManyPixelsIsRefusedByBothDecoders) {
    const std::string huge = BmpHeader(16000, 16000);
    std::string error;
    EXPECT_FALSE(Engine::DecodedPicture::Decode(huge, error));
    EXPECT_NE(error.find("16000x16000"), std::string::npos) << error;

    Engine::ImageCodec::Image image;
    error.clear();
    EXPECT_FALSE(Engine::ImageCodec::Decode(huge, image, error));
    EXPECT_NE(error.find("16000x16000"), std::string::npos) << error;
    EXPECT_TRUE(image.pixels.empty());
}

TEST(PictureLimitsTest, APictureWithinTheLimitStillDecodes) {
    std::string small = BmpHeader(2, 1);
    small += std::string("\x00\x00\xff\x00\xff\x00\x00\x00", 8);  // a red and a green pixel, padded row
    std::string error;
    auto picture = Engine::DecodedPicture::Decode(small, error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width, 2);
    EXPECT_EQ(picture->rgba[0], 255);  // red
}

}  // namespace
