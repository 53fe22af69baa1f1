// Whether the device has a sensor for biometric unlock. A desktop has none that the app can
// use, so the biometric offer never comes up here; a lock set up elsewhere still applies.
#pragma once

namespace ferrolin {

struct BiometricSensor {
    static bool isAvailable() { return false; }
};

} // namespace ferrolin
