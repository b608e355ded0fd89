/*
 * Hooks the UI into one world and into the process-wide draw list, keeping the ids of what it
 * added in a single static record. Install first undoes the previous installation through that
 * record, so there is at most one at a time.
 */
#include "engine/ui/UiSystem.h"

#include <memory>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/CanvasDrawList.h"
#include "engine/ui/CanvasFrame.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toast.h"
#include "engine/ui/ToastView.h"

namespace Engine {

namespace {

struct Installation {
    World* world = nullptr;
    int systemId = 0;
    // Lives inside the world's system; expired once that world is gone, so a world created later at
    // the same address is never mistaken for ours.
    std::weak_ptr<int> systemAlive;
    int canvasSource = 0;
    int toastSource = 0;
};

Installation& Installed() {
    static Installation installation;
    return installation;
}

}  // namespace

void UiSystem::Install(World& world) {
    Uninstall();
    EventSystem::Reset();
    Installation& inst = Installed();
    auto alive = std::make_shared<int>(0);
    inst.systemAlive = alive;
    inst.world = &world;
    // The callback's copy of the token is the one that lasts after Install returns, so systemAlive
    // expires when the world drops the system.
    inst.systemId = world.AddSystem(SystemPhase::Input, "ui.events", [alive] {
        EventSystem::Process();
        Toast::Update(Time::UnscaledDeltaTime());
    });
    inst.canvasSource = CanvasDrawList::AddSource(
        kCanvasSourceOrder, [](CanvasDrawList& list) { CanvasFrame::Build().Submit(list); });
    inst.toastSource = CanvasDrawList::AddSource(kToastSourceOrder, ToastView::Submit);
}

void UiSystem::Uninstall() {
    Installation& inst = Installed();
    // The token is tested before the pointer is used, since the world may already be destroyed.
    // Zero ids below mean nothing was added, which lets the first Install call this too.
    if (!inst.systemAlive.expired() && inst.world) inst.world->RemoveSystem(inst.systemId);
    if (inst.canvasSource) CanvasDrawList::RemoveSource(inst.canvasSource);
    if (inst.toastSource) CanvasDrawList::RemoveSource(inst.toastSource);
    inst = Installation{};
    EventSystem::Reset();
}

}  // namespace Engine
