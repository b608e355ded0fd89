#pragma once
// The audio components templates and scenes may name: AudioSource (registered under that name).
namespace Engine {

class TypeRegistry;
void RegisterAudioComponents(TypeRegistry& types);

}  // namespace Engine
