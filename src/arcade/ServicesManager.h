#pragma once
// ServicesManager: the arcade's services that outlive scene loads — the game sound player and the
// screenshot taker, components of its own object. The first one kept stays for the whole process; a
// later one (every reload of the level scene brings one) destroys its own object at once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SoundManager;
class ShareManager;

class ServicesManager : public Engine::Component {
public:
    // The kept instance (or the active scene's while none is kept yet), or nullptr.
    static ServicesManager* Instance();

    SoundManager* GetSoundManager() const;
    ShareManager* GetShareManager() const;
    // Back to the first stage of the player's group of four (stage 7 gives 4, 8 gives 8); saved.
    static void ResetLevel();

    void Awake() override;
};
