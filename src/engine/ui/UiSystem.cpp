/*
 * Ties the UI to a world for as long as one system object exists: its constructor registers two
 * draw-list sources, its destructor removes them, and in between drawing fills the CanvasFrame
 * that the next event step reads.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/CanvasDrawList.h"
#include "engine/ui/CanvasFrame.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toast.h"
#include "engine/ui/ToastView.h"

namespace Engine {

// One layout per frame: drawing lays the canvases out, and the next frame's ray casts use it.
UiSystem::UiSystem()
    : drawn_(std::make_unique<CanvasFrame>()),
      canvasSource_(CanvasDrawList::AddSource(kCanvasSourceOrder,
                                              [this](CanvasDrawList& list) {
                                                  drawn_->Rebuild();
                                                  drawn_->Submit(list);
                                              })),
      toastSource_(CanvasDrawList::AddSource(kToastSourceOrder, ToastView::Submit)) {}

UiSystem::~UiSystem() {
    // The canvas callback captures this and uses drawn_, so it has to be gone before the members
    // are destroyed.
    CanvasDrawList::RemoveSource(canvasSource_);
    CanvasDrawList::RemoveSource(toastSource_);
}

void UiSystem::Run() {
    EventSystem::Process(*drawn_);
    Toast::Update(Time::UnscaledDeltaTime());
}

void UiSystem::Install(World& world) {
    // Removing first takes the old system's sources out before the new one registers its own.
    Uninstall(world);
    world.Add<UiSystem>(SystemPhase::Input);
}

void UiSystem::Uninstall(World& world) {
    world.Remove<UiSystem>();
    EventSystem::Reset();
}

}  // namespace Engine
