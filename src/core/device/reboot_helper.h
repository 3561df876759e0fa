#pragma once

namespace Helpers {

class RebootHelper {
public:
    /// Restarts the application on Android, quits it on iOS, and elsewhere tells the player that it cannot.
    static void Reboot();
};

}  // namespace Helpers
