#pragma once
// ShotPixels: reading a screenshot the program wrote (PNG) and counting its pixels by colour, for
// render tests that look at whole-program frames. Coordinates are image pixels, y from the top.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/io/Files.h"
#include "engine/render/ImageCodec.h"

struct Rgb {
    int r, g, b;
};

inline Rgb PixelAt(const Engine::ImageCodec::Image& image, int x, int y) {
    const uint8_t* p = &image.pixels[(size_t(y) * image.width + x) * 4];
    return {p[0], p[1], p[2]};
}

// The decoded image in `file`; a failed expectation (and an empty image) when it cannot be read.
inline Engine::ImageCodec::Image LoadShot(const std::string& file) {
    std::string bytes, error;
    Engine::ImageCodec::Image image;
    EXPECT_TRUE(Engine::Files::ReadText(file, bytes).ok);
    EXPECT_TRUE(Engine::ImageCodec::Decode(bytes, image, error)) << error;
    return image;
}

// Pixels of the box [x0, x1) x [y0, y1), clipped to the image, that pass `test`; with `stride` > 1
// only every stride-th column of every stride-th row is looked at.
inline int CountPixels(const Engine::ImageCodec::Image& image, int x0, int y0, int x1, int y1,
                       const std::function<bool(Rgb)>& test, int stride = 1) {
    int n = 0;
    for (int y = y0; y < y1 && y < int(image.height); y += stride)
        for (int x = x0; x < x1 && x < int(image.width); x += stride) n += test(PixelAt(image, x, y));
    return n;
}
