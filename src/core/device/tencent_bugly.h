#pragma once

#include <string>

namespace Helpers {

/// A platform's side of crash reporting. This base class is that of a platform without any.
class IBugly {
public:
    virtual ~IBugly() = default;

    virtual void SetChannel(const std::string& /*channel*/) {}
    virtual void SetAppVersion(const std::string& /*version*/) {}
    virtual void SetPackage(const std::string& /*package*/) {}
};

/// Crash reporting, which starts with the first call, for the device of that call.
class TencentBugly {
public:
    static constexpr const char* ActivityName = "com.tolvane.game.TencentBugly";

    static IBugly& Instance();
    /// Forgets the reporter and what it was told: the next call makes one for the device of that moment.
    static void Reset();

    static void SetChannel(const std::string& channel) { Instance().SetChannel(channel); }
    static void SetAppVersion(const std::string& appVersion) { Instance().SetAppVersion(appVersion); }
    static void SetPackage(const std::string& package) { Instance().SetPackage(package); }
};

}  // namespace Helpers
