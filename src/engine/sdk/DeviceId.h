#pragma once
// DeviceId: the device's unique identifier. The setting "sdk.deviceId" names it when it is not empty;
// otherwise one is made at random on first use and kept in the preference store, so an installation
// keeps its identifier across runs.
#include <string>

namespace Engine {

class DeviceId {
public:
    static constexpr const char* kPreferenceKey = "sdk_device_id";
    static std::string UniqueIdentifier();
};

}  // namespace Engine
