// The delayed form of Notify, kept apart because it waits on the engine's routines.
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "framework/TorviEventManager.h"

namespace TorviGame {
namespace {

Engine::Routine NotifyAfter(std::function<void()> notify, float delayTime) {
    if (delayTime > 0) co_await Engine::Wait(delayTime);
    notify();
}

}  // namespace

void TorviEventManager::NotifyLater(TorviEventType eventType, Engine::Component* owner, float delayTime,
                                    std::function<void()> notify) {
    if (!owner) {
        Engine::Log::Error("NotifyDelay of " + TorviEventTypeName(eventType) +
                           " has no owner to wait on; the event was not sent. Pass the component "
                           "whose life the notification belongs to");
        return;
    }
    // Even without a delay the notification runs as a routine, so an inactive owner sends nothing,
    // whatever the delay.
    owner->StartRoutine(NotifyAfter(std::move(notify), delayTime));
}

}  // namespace TorviGame
