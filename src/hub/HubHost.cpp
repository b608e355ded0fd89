#include "hub/HubHost.h"

#include "arcade/SceneLookup.h"

HubHost* HubHost::Find() { return FindInActiveScene<HubHost>(); }
