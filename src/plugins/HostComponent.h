#pragma once
// HostComponent: the component of type T on the framework host, added there on first use. The
// plug-in services and their platform stand-ins live on the host, so they last for the whole process
// and `Instance()` finds them without storage of their own.
#include "engine/core/SceneObject.h"
#include "framework/TorviGameFramework.h"

template <class T>
T* HostComponent() {
    Engine::SceneObject* host = TorviGame::TorviGameFramework::Instance()->GetSceneObject();
    if (T* found = host->GetComponent<T>()) return found;
    return host->AddComponent<T>();
}

// The component when it exists already; nullptr otherwise (readers that must not create it).
template <class T>
T* FindHostComponent() {
    return TorviGame::TorviGameFramework::Instance()->GetSceneObject()->GetComponent<T>();
}
