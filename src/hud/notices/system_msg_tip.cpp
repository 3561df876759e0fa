/*
 * Holds the hub and the bottom list, the two receivers behind the notice calls. On waking, each
 * stores itself in the HUD context, where the lookup finds it, so a later one takes the place of
 * an earlier one. The hub hands each kind of notice to a view bound through its described fields.
 * The marquee and the system notices are coupled: a system notice puts a running marquee on hold,
 * and the callback wired on waking lifts the hold when those notices are over.
 */
#include "hud/notices/system_msg_tip.h"

#include "engine/assets/built_in.h"
#include "engine/assets/trees/template.h"
#include "engine/base/error.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "hud/headover/hud_context.h"
#include "hud/notices/advance_tip.h"
#include "hud/notices/fight_change_tip.h"
#include "hud/notices/horse_race_lamp.h"
#include "hud/notices/seal_tip.h"
#include "hud/notices/system_msg_tip_mult.h"
#include "hud/notices/system_warn_tip.h"
#include "ui/core/gui_manager.h"

namespace CSGUI {

namespace {

constexpr const char* kHubTemplate = "ui/notices/system_msg_tip";
constexpr const char* kBottomTemplate = "ui/notices/bottom_msg_tip";
/// The layer of the UI manager whose window type is the system tips'.
constexpr int kSystemTipLayer = 10;
/// Off the layers: the bottom list brings its own canvas.
constexpr int kBesideLayers = -1;

// Clones the named template, puts the copy on the manager's canvas at the given layer and returns
// its T component. A missing template throws an error that carries its name, before the root is
// touched.
template <class T>
engine::Handle<T> CreateFromBuiltIn(const char* name, CSGUIManager& manager, int layer) {
    const engine::Shared<engine::Template> source = engine::BuiltIn::Load<engine::Template>(name);
    if (!source) {
        throw engine::NullError("there is no {0}", name);
    }
    const engine::Handle<engine::Node> copy = engine::Clone(source->Root());
    // The copy takes over the name of the template's root.
    copy->SetName(source->Root().Name());
    manager.AddUIToCanvas(&copy->GetTransform(), layer);
    return engine::Require(copy->GetComponent<T>(), *copy);
}

}  // namespace

REGISTER_CLASS(SystemMsgTip, CSGUIWindowBase);
REGISTER_CLASS(BottomMsgTip, engine::Component);

void SystemMsgTip::Describe(engine::Type<SystemMsgTip>& type) {
    type.Field("_horseRaceLamp", &SystemMsgTip::_horseRaceLamp)
        .Field("_systemNotify", &SystemMsgTip::_systemNotify)
        .Field("_playerNotify", &SystemMsgTip::_playerNotify)
        .Field("_playerWarnNotify", &SystemMsgTip::_playerWarnNotify)
        .Field("_playerAttrChange", &SystemMsgTip::_playerAttrChange)
        .Field("_sealTip", &SystemMsgTip::_sealTip)
        .Field("_WarnTipXY", &SystemMsgTip::_WarnTipXY)
        .Field("_FightTip", &SystemMsgTip::_FightTip)
        .Field("_AdvanceTipXY", &SystemMsgTip::_AdvanceTipXY);
}

// Returned by reference because DidWake assigns through it; Instacne gives callers a copy, so they
// cannot replace the stored handle.
engine::Handle<SystemMsgTip>& SystemMsgTip::_instance() {
    return HUDContext::Current().noticeHub;
}

engine::Handle<SystemMsgTip> SystemMsgTip::Instacne() {
    return _instance();
}

void SystemMsgTip::DidWake() {
    // The window base's own wake-up work is not wanted here: the hub is no window that scripts lay out.
    _instance() = this;
    // This callback is what ends the hold set in AddSystemNotify; without it, nothing in the hub
    // would bring the marquee back.
    _systemNotify->_NoticeShowOver = {this, &SystemMsgTip::FixedNoticeShowOver};
}

engine::Handle<SystemMsgTip> SystemMsgTip::CreateBuiltIn(CSGUIManager& manager) {
    return CreateFromBuiltIn<SystemMsgTip>(kHubTemplate, manager, kSystemTipLayer);
}

void SystemMsgTip::PushMsgToLamp(std::string msg) {
    _horseRaceLamp->AddMsg(std::move(msg));
}

void SystemMsgTip::AddSystemNotify(std::string msg, bool mergeMsg) {
    _systemNotify->AddTip(std::move(msg), mergeMsg);
    // A marquee that is off needs no hold, and one already held reports itself as not shown, so a
    // second notice does not hide it again. Holding keeps its queue and the texts on the lane,
    // which later scroll on from where they stopped.
    if (_horseRaceLamp->IsShow()) {
        _horseRaceLamp->Hide(true);
    }
}

void SystemMsgTip::AddPlayerNotify(std::string msg, bool mergeMsg) {
    _playerNotify->AddTip(std::move(msg), mergeMsg);
}

void SystemMsgTip::AddPlayerWarnNotify(std::string msg) {
    _playerWarnNotify->AddTip(std::move(msg), false);
}

void SystemMsgTip::AddAttrChangeNotify(std::string msg) {
    _playerAttrChange->AddTip(std::move(msg), false);
}

void SystemMsgTip::AddSealTip(std::string msg) {
    _sealTip->AddTip(std::move(msg));
}

// The position belongs to the view and not to the message, so it is set before the text is added.
void SystemMsgTip::AddPlayerWarnNotifyXY(std::string message, engine::Vector3 position) {
    _WarnTipXY->SetPosition(position);
    _WarnTipXY->AddTip(std::move(message), false);
}

void SystemMsgTip::AddFightTip(std::int32_t newvalue, std::int32_t oldvalue) {
    _FightTip->ShowFightChange(newvalue, oldvalue);
}

void SystemMsgTip::AddAdvanceTipXY(std::string message, engine::Vector3 position, int index) {
    _AdvanceTipXY->AddTip(std::move(message), position, index, false);
}

void SystemMsgTip::ClearAdvanceTipXY() {
    _AdvanceTipXY->ClearMsg();
}

// Clearing the marquee leaves its hold flag as it is, so a held marquee stays held until
// FixedNoticeShowOver runs.
void SystemMsgTip::ClearAllMsg() {
    _horseRaceLamp->ClearMsg();
    _systemNotify->ClearMsg();
    _playerNotify->ClearMsg();
    _playerWarnNotify->ClearMsg();
    _AdvanceTipXY->ClearMsg();
}

void SystemMsgTip::FixedNoticeShowOver() {
    // Without this check the end of a system notice would call Hide(false) on an idle marquee and
    // switch it on for a frame with nothing to scroll.
    if (_horseRaceLamp->IsHide()) {
        _horseRaceLamp->Hide(false);
    }
}

void BottomMsgTip::Describe(engine::Type<BottomMsgTip>& type) {
    type.Field("_playerAttrChange", &BottomMsgTip::_playerAttrChange);
}

engine::Handle<BottomMsgTip>& BottomMsgTip::_instance() {
    return HUDContext::Current().bottomTips;
}

engine::Handle<BottomMsgTip> BottomMsgTip::Instacne() {
    return _instance();
}

void BottomMsgTip::DidWake() {
    _instance() = this;
    // The list can wake without a manager; it is then still registered, and its canvas is left as
    // it was.
    if (const engine::Handle<CSGUIManager> manager = CSGUIManager::Instance()) {
        manager->SetCanvasCameraToBottom(GetComponent<engine::Canvas>());
    }
}

engine::Handle<BottomMsgTip> BottomMsgTip::CreateBuiltIn(CSGUIManager& manager) {
    return CreateFromBuiltIn<BottomMsgTip>(kBottomTemplate, manager, kBesideLayers);
}

void BottomMsgTip::AddAttrChangeNotify(std::string msg) {
    _playerAttrChange->AddTip(std::move(msg), false);
}

void BottomMsgTip::ClearAllMsg() {
    _playerAttrChange->ClearMsg();
}

}  // namespace CSGUI
