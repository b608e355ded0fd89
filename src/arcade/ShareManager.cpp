/*
 * Takes a screenshot in two steps: a routine waits for the end of the frame, then the capture is
 * written and recorded.
 */
#include "arcade/ShareManager.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Screenshot.h"
#include "engine/routine/Routine.h"

namespace {
Engine::Routine AtEndOfFrame(Engine::Ref<ShareManager> self) {
    co_await Engine::EndOfFrame();
    // The component may be destroyed during the wait, so the reference is tested again.
    if (self) self->WriteScreenshotNow();
}
}  // namespace

void ShareManager::CreateScreenshot() {
    StartRoutine(AtEndOfFrame(this));
}

void ShareManager::WriteScreenshotNow() {
    const std::string path = Engine::Files::Join(Engine::App::PersistentDataPath(), kFileName);
    // A failed capture leaves the previous path and count unchanged.
    if (Engine::Result<> shot = Engine::Screenshot::Capture(path); !shot) {
        Engine::Log::Warning("the death screenshot was not written: " + shot.error);
        return;
    }
    screenshotPath_ = path;
    ++screenshotCount_;
}
