#include "core/device/tencent_bugly.h"

#include "core/settings/app_data_model.h"
#include "engine/base/immortal.h"
#include "engine/device/device.h"

namespace Helpers {
namespace {

using engine::Device;
using GameCore::AppDataModel;

class BuglyForAndroid final : public IBugly {
public:
    BuglyForAndroid() { Device::Current().CrashReports().EnableExceptionHandler(); }

    void SetChannel(const std::string& channel) override { Tell("SetChannel", channel); }
    void SetAppVersion(const std::string& version) override { Tell("SetVersion", version); }
    void SetPackage(const std::string& package) override { Tell("SetPackage", package); }

private:
    static void Tell(std::string_view method, const std::string& text) {
        Device::Current().CallStatic(TencentBugly::ActivityName, method, {text});
    }
};

class BuglyForIOS final : public IBugly {
public:
    BuglyForIOS() : m_channel(AppDataModel::AppConfig_GetString("buglychannel").value_or("")) {
        engine::CrashReporter& reporter = Device::Current().CrashReports();
        if (const engine::OptionalText id = AppDataModel::AppConfig_GetString("buglyappid");
            !engine::IsNoneOrEmpty(id)) {
            reporter.Start(*id);
        }
        reporter.ReportLogsFrom(engine::LogLevel::Error);
        reporter.EnableExceptionHandler();
    }

    void SetAppVersion(const std::string& version) override {
        Device::Current().CrashReports().Configure(m_channel, version);
    }

private:
    std::string m_channel;
};

std::unique_ptr<IBugly> MakeForPlatform() {
    if (Device::Current().IsAndroid()) {
        return std::make_unique<BuglyForAndroid>();
    }
    if (Device::Current().IsIos()) {
        return std::make_unique<BuglyForIOS>();
    }
    return std::make_unique<IBugly>();
}

std::unique_ptr<IBugly>& Made() {
    return engine::Immortal<std::unique_ptr<IBugly>>();
}

}  // namespace

IBugly& TencentBugly::Instance() {
    std::unique_ptr<IBugly>& instance = Made();
    if (!instance) {
        instance = MakeForPlatform();
    }
    return *instance;
}

void TencentBugly::Reset() {
    Made().reset();
}

}  // namespace Helpers
