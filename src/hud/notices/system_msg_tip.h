#pragma once

#include <cstdint>
#include <string>

#include "engine/math/vector.h"
#include "ui/core/window_base.h"

class SystemWarnTipEx;

namespace CSGUI {

class AdvanceTip;
class CSGUIManager;
class FightChangeTip;
class FixedNoticePanel;
class HorseRaceLamp;
class SealTip;
class SystemMsgTipMult;
class SystemWarnTip;

/// The window through which system messages reach the screen. It owns one of each notice view, routes every
/// kind of notice to its view, and keeps the marquee out of the way while a system notice shows.
class SystemMsgTip : public CSGUIWindowBase {
public:
    static void Describe(engine::Type<SystemMsgTip>& type);

    /// The hub that woke last, or none.
    static engine::Handle<SystemMsgTip> Instacne();
    /// The client's own hub, on the UI manager's system-tip layer.
    static engine::Handle<SystemMsgTip> CreateBuiltIn(CSGUIManager& manager);

    void PushMsgToLamp(std::string msg);
    void AddSystemNotify(std::string msg, bool mergeMsg);
    void AddPlayerNotify(std::string msg, bool mergeMsg);
    void AddPlayerWarnNotify(std::string msg);
    void AddAttrChangeNotify(std::string msg);
    void AddSealTip(std::string msg);
    void AddPlayerWarnNotifyXY(std::string message, engine::Vector3 position);
    void AddFightTip(std::int32_t newvalue, std::int32_t oldvalue);
    void AddAdvanceTipXY(std::string message, engine::Vector3 position, int index);
    void ClearAdvanceTipXY();
    /// Leaves the attribute-change lines, the seal tip, the positioned warnings and the fight tip alone.
    void ClearAllMsg();

    void OnBoundEvents() override {}

protected:
    void DidWake() override;
    /// The system notices have all gone: the marquee may come back.
    void FixedNoticeShowOver();

private:
    /// Where the hub that woke last is kept: with the rest of the HUD's process-wide state, so that a reset
    /// of the HUD forgets it.
    static engine::Handle<SystemMsgTip>& _instance();

    engine::Handle<HorseRaceLamp> _horseRaceLamp;
    engine::Handle<SystemWarnTip> _systemNotify;
    engine::Handle<SystemWarnTip> _playerNotify;
    engine::Handle<FixedNoticePanel> _playerWarnNotify;
    engine::Handle<SystemMsgTipMult> _playerAttrChange;
    engine::Handle<SealTip> _sealTip;
    engine::Handle<SystemWarnTipEx> _WarnTipXY;
    engine::Handle<FightChangeTip> _FightTip;
    engine::Handle<AdvanceTip> _AdvanceTipXY;
};

/// A further list of attribute-change lines, on a canvas of its own drawn by the UI camera.
class BottomMsgTip : public engine::Component {
public:
    static void Describe(engine::Type<BottomMsgTip>& type);

    static engine::Handle<BottomMsgTip> Instacne();
    /// The client's own list, beside the UI manager's layers.
    static engine::Handle<BottomMsgTip> CreateBuiltIn(CSGUIManager& manager);

    void AddAttrChangeNotify(std::string msg);
    void ClearAllMsg();

private:
    static engine::Handle<BottomMsgTip>& _instance();

    void DidWake() override;

    engine::Handle<SystemMsgTipMult> _playerAttrChange;
};

}  // namespace CSGUI
