/*
 * Adds the audio component type to a registry, under the name that templates use.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioSource.h"

namespace Engine {

void RegisterAudioComponents(TypeRegistry& types) {
    types.Add<AudioSource>("AudioSource");
}

}  // namespace Engine
