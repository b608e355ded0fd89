/*
 * Reads the last frame back from the running render backend and writes it out as a PNG, turning
 * each failure along the way into a message that carries the path.
 */
#include "engine/render/Screenshot.h"

#include "engine/io/Files.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

void Screenshot::KeepFrames(bool keep) {
    if (RenderBackend* backend = RenderSystem::Backend()) backend->KeepFrames(keep);
}

std::shared_ptr<Texture> Screenshot::LastFrame() {
    RenderBackend* backend = RenderSystem::Backend();
    return backend ? backend->ReadFrame() : nullptr;
}

Result<> Screenshot::Capture(const std::string& path) {
    if (!RenderSystem::Backend())
        return Result<>::Fail("screenshot \"" + path + "\": no renderer is running");
    auto frame = LastFrame();
    if (!frame)
        return Result<>::Fail("screenshot \"" + path +
                              "\": no frame was kept yet (a window keeps frames once Screenshot::KeepFrames "
                              "was called, from the next frame on)");
    const auto& rgba = frame->Pixels();
    // The frame has four bytes per pixel and the PNG gets three, so 8 bytes (two pixels) become 6.
    // Alpha is dropped.
    std::vector<uint8_t> rgb(rgba.size() / 4 * 3);
    for (size_t i = 0, j = 0; i < rgba.size(); i += 4, j += 3) {
        rgb[j] = rgba[i];
        rgb[j + 1] = rgba[i + 1];
        rgb[j + 2] = rgba[i + 2];
    }
    std::string png = ImageCodec::EncodePng(frame->Width(), frame->Height(), 3, rgb.data());
    if (png.empty()) return Result<>::Fail("screenshot \"" + path + "\": the image could not be encoded");
    // Nothing touches the disk before this step, so a missing frame or a failed encoding leaves an
    // existing file at this path as it was.
    if (Result<> written = Files::WriteAtomically(path, png); !written)
        return Result<>::Fail("screenshot: " + written.error);
    return Result<>::Ok();
}

}  // namespace Engine
