// A picture as a download brings it (an avatar) or a content bundle carries it (a sprite): both
// decoders must refuse what is no image and hand back exactly width x height RGBA pixels otherwise.
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/net/DecodedPicture.h"
#include "engine/render/ImageCodec.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    if (auto picture = Engine::DecodedPicture::Decode(Fuzz::Text(data, size), error))
        if (picture->width <= 0 || picture->height <= 0 ||
            picture->rgba.size() != size_t(picture->width) * size_t(picture->height) * 4)
            std::abort();
    Engine::ImageCodec::Image image;
    if (Engine::ImageCodec::Decode(std::string(Fuzz::Text(data, size)), image, error))
        if (image.width <= 0 || image.height <= 0 ||
            image.pixels.size() != size_t(image.width) * size_t(image.height) * 4)
            std::abort();
    Fuzz::EndRun();
    return 0;
}
