// The delayed form of Notify, kept apart because it waits on the engine's routines.
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "framework/TorviEventManager.h"

namespace TorviGame {
namespace {

Engine::Routine NotifyAfter(TorviEventManager* bus, TorviEventType eventType, std::any data,
                            float delayTime) {
    if (delayTime > 0) co_await Engine::Wait(delayTime);
    bus->Notify(eventType, std::move(data));
}

}  // namespace

void TorviEventManager::NotifyDelay(TorviEventType eventType, std::any data, Engine::Component* owner,
                                    float delayTime) {
    if (!owner) {
        Engine::Log::Error("NotifyDelay of " + TorviEventTypeName(eventType) +
                           " has no owner to wait on; the event was not sent. Pass the component "
                           "whose life the notification belongs to");
        return;
    }
    // Even without a delay the notification runs as a routine, so an inactive owner sends nothing,
    // whatever the delay.
    owner->StartRoutine(NotifyAfter(this, eventType, std::move(data), delayTime));
}

}  // namespace TorviGame
