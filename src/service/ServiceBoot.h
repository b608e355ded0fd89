#pragma once
// ServiceBoot: the services of this folder as steps of the framework boot's phase 2, in the order the
// boot plan lists them: the game clock, the claim timers (they need the clock and the tables), and,
// after the audio manager, the transport and the arcade's server controller (which registers with it).
#include "framework/TorviGameFramework.h"

namespace ServiceBoot {
TorviGame::BootService GameClock();
TorviGame::BootService ClaimTimers();
TorviGame::BootService NetManager();
TorviGame::BootService ServerController();
}  // namespace ServiceBoot
