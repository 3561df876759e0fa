#pragma once

#include <string>

#include "engine/device/host.h"
#include "engine/scene/component.h"

namespace Helpers {

/// Keeps the scripts' callbacks for the publishing platform's SDK on iOS. The requests themselves reach that
/// SDK outside the client; its replies come in through IOSObserver.
class IOSSDKHelper {
public:
    using Callback = engine::Delegate<void(const std::string&)>;

    struct OrderInfo : engine::Object {
        std::string productID;
        std::string exInfo;
        std::string itemName;
        int count = 0;
        int amount = 0;
        int ratio = 0;
    };

    static constexpr const char* OBSERVER_NAME = "IOSObserver";

    static inline std::string sPlatformName;
    static inline float currentBrightness = 0.6f;
    static inline Callback onInitCallback;
    static inline Callback onLoginSuccessCallback;
    static inline Callback onLoginFailedCallback;
    static inline Callback onLogoutCallback;
    static inline Callback onPaySuccessCallback;
    static inline Callback onPayFailedCallback;

    static void InitSDK(std::string platformName, Callback callback);
    static void Login(Callback successCallback, Callback failedCallback);
    static void Logout(Callback callback);
    static void Pay(const std::string& orderJson, Callback successCallback, Callback failedCallback);
    static float GetBrightness() { return currentBrightness; }
};

/// Receives the SDK's replies, which are addressed to its node by name.
class IOSObserver : public engine::Component {
public:
    static void Describe(engine::Type<IOSObserver>& type);

    void OnSDKInit(const std::string& info);
    void OnSDKLoginSuccess(const std::string& userInfo);
    void OnSDKLoginFailed(const std::string& errorMsg);
    void OnSDKLogout();
    void OnSDKPaySuccess(const std::string& info);
    void OnSDKPayFailed(const std::string& info);

private:
    void DidWake() override;
    void OnHostMessage(const engine::HostMessage& message);
};

}  // namespace Helpers
