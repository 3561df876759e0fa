/*
 * Static forwarding calls that take a notice to the hub, or an attribute change to the bottom
 * list. Nothing is remembered here: the target is looked up afresh in each call, so a hub that has
 * just woken receives the very next notice. Native code below the HUD comes in through an adapter
 * registered during static initialization and from there takes the same path. Text is taken by
 * value and moved onwards.
 */
#include "hud/notices/game_notices.h"

#include "core/logging/player_notices.h"
#include "hud/notices/system_msg_tip.h"

namespace CSGUI {
namespace {

/// Carries the notices of native code below the HUD to the hub.
class HubPlayerNotices final : public GameCore::IPlayerNotices {
public:
    // The view is copied into a string of its own, so the caller's buffer need not outlive the
    // call.
    void SendPlayerNotify(std::string_view message) override {
        GameNotices::SendPlayerNotify(std::string(message));
    }
    void SendPlayerWarning(std::string_view message) override {
        GameNotices::SendPlayerWarning(std::string(message));
    }
};

// The flag exists for the sake of its initializer, which hands the adapter to the core layer. The
// adapter is a function-local static because its bare address is installed and has to stay valid
// after the lambda returns.
[[maybe_unused]] const bool kPlayerNoticesInstalled = [] {
    static HubPlayerNotices notices;
    GameCore::PlayerNotices::Install(&notices);
    return true;
}();

}  // namespace

void GameNotices::SendHorseLampMessage(std::string message) {
    if (const engine::Handle<SystemMsgTip> hub = SystemMsgTip::Instacne()) {
        hub->PushMsgToLamp(std::move(message));
    }
}

void GameNotices::SendSystemNotify(std::string message, bool merge) {
    if (const engine::Handle<SystemMsgTip> hub = SystemMsgTip::Instacne()) {
        hub->AddSystemNotify(std::move(message), merge);
    }
}

void GameNotices::SendPlayerNotify(std::string message) {
    if (message.empty()) {
        return;
    }
    if (const engine::Handle<SystemMsgTip> hub = SystemMsgTip::Instacne()) {
        // The merge flag is fixed at false on this route; SendSystemNotify is the call that passes
        // on a flag of the caller's choosing.
        hub->AddPlayerNotify(std::move(message), false);
    }
}

void GameNotices::SendPlayerWarning(std::string message) {
    if (const engine::Handle<SystemMsgTip> hub = SystemMsgTip::Instacne()) {
        hub->AddPlayerWarnNotify(std::move(message));
    }
}

// The hub has an attribute-change list as well, but this call goes to the bottom list, so it works
// without a hub.
void GameNotices::SendAttrChangeNotify(std::string message) {
    if (const engine::Handle<BottomMsgTip> bottom = BottomMsgTip::Instacne()) {
        bottom->AddAttrChangeNotify(std::move(message));
    }
}

void GameNotices::SendSealTip(std::string message) {
    if (const engine::Handle<SystemMsgTip> hub = SystemMsgTip::Instacne()) {
        hub->AddSealTip(std::move(message));
    }
}

void GameNotices::SendPlayerWarnNotifyXY(std::string message, engine::Vector3 position) {
    if (const engine::Handle<SystemMsgTip> hub = SystemMsgTip::Instacne()) {
        hub->AddPlayerWarnNotifyXY(std::move(message), position);
    }
}

void GameNotices::SendFightTip(std::int32_t newvalue, std::int32_t oldvalue) {
    if (const engine::Handle<SystemMsgTip> hub = SystemMsgTip::Instacne()) {
        hub->AddFightTip(newvalue, oldvalue);
    }
}

void GameNotices::SendAdvanceTipXY(std::string message, engine::Vector3 position, int index) {
    if (const engine::Handle<SystemMsgTip> hub = SystemMsgTip::Instacne()) {
        hub->AddAdvanceTipXY(std::move(message), position, index);
    }
}

void GameNotices::ClearAdvanceTipXY() {
    if (const engine::Handle<SystemMsgTip> hub = SystemMsgTip::Instacne()) {
        hub->ClearAdvanceTipXY();
    }
}

// The two lookups are independent, so a missing hub does not keep the bottom list from being
// cleared.
void GameNotices::ClearAllMsg() {
    if (const engine::Handle<SystemMsgTip> hub = SystemMsgTip::Instacne()) {
        hub->ClearAllMsg();
    }
    if (const engine::Handle<BottomMsgTip> bottom = BottomMsgTip::Instacne()) {
        bottom->ClearAllMsg();
    }
}

}  // namespace CSGUI
