#include "core/device/ios_sdk_helper.h"

#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace Helpers {

using engine::Log;

void IOSSDKHelper::InitSDK(std::string platformName, Callback callback) {
    sPlatformName = std::move(platformName);
    onInitCallback = std::move(callback);
    Log("InitSDK:{0}, CreateObserver:{1}", sPlatformName, OBSERVER_NAME);
}

void IOSSDKHelper::Login(Callback successCallback, Callback failedCallback) {
    onLoginSuccessCallback = std::move(successCallback);
    onLoginFailedCallback = std::move(failedCallback);
}

void IOSSDKHelper::Logout(Callback callback) {
    onLogoutCallback = std::move(callback);
}

void IOSSDKHelper::Pay(const std::string&, Callback successCallback, Callback failedCallback) {
    onPaySuccessCallback = std::move(successCallback);
    onPayFailedCallback = std::move(failedCallback);
}

REGISTER_CLASS(IOSObserver, engine::Component);

void IOSObserver::Describe(engine::Type<IOSObserver>& type) {
    type.Method("OnSDKInit", &IOSObserver::OnSDKInit)
        .Method("OnSDKLoginSuccess", &IOSObserver::OnSDKLoginSuccess)
        .Method("OnSDKLoginFailed", &IOSObserver::OnSDKLoginFailed)
        .Method("OnSDKLogout", &IOSObserver::OnSDKLogout)
        .Method("OnSDKPaySuccess", &IOSObserver::OnSDKPaySuccess)
        .Method("OnSDKPayFailed", &IOSObserver::OnSDKPayFailed);
}

void IOSObserver::DidWake() {
    engine::Device::HostMessages().Add({this, &IOSObserver::OnHostMessage});
}

void IOSObserver::OnHostMessage(const engine::HostMessage& message) {
    if (message.node == GetNode().Name() && !engine::CallMethod(*this, message.method, message.text)) {
        engine::LogError("{0} has no method {1}", message.node, message.method);
    }
}

void IOSObserver::OnSDKInit(const std::string& info) {
    Log("OnSDKInit:{0}", info);
    IOSSDKHelper::onInitCallback.CallIfSet(info);
}

void IOSObserver::OnSDKLoginSuccess(const std::string& userInfo) {
    // The user's information holds a token, so it stays out of the log.
    Log("OnSDKLoginSuccess");
    IOSSDKHelper::onLoginSuccessCallback.CallIfSet(userInfo);
}

void IOSObserver::OnSDKLoginFailed(const std::string& errorMsg) {
    Log("OnSDKLoginFailed:{0}", errorMsg);
    IOSSDKHelper::onLoginFailedCallback.CallIfSet(errorMsg);
}

void IOSObserver::OnSDKLogout() {
    Log("OnSDKLogout");
    IOSSDKHelper::onLogoutCallback.CallIfSet("");
}

void IOSObserver::OnSDKPaySuccess(const std::string& info) {
    Log("OnSDKPaySuccess:{0}", info);
    IOSSDKHelper::onPaySuccessCallback.CallIfSet(info);
}

void IOSObserver::OnSDKPayFailed(const std::string& info) {
    Log("OnSDKPayFailed:{0}", info);
    IOSSDKHelper::onPayFailedCallback.CallIfSet(info);
}

}  // namespace Helpers
