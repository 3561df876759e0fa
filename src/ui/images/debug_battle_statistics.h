#pragma once

#include <map>

#include "core/lifetime/shared_singleton_behaviour.h"

namespace engine {
class Toggle;
}

namespace CSGUI {

class CSGUITextArea;

/// A developer's panel that counts spawned monsters, skill requests and their replies. Test for an instance
/// before recording.
class CSGUIDebugBattleStatistics : public GameCore::SharedSingletonBehaviour<CSGUIDebugBattleStatistics> {
public:
    static void Describe(engine::Type<CSGUIDebugBattleStatistics>& type);

    // These do nothing until counting has started.
    // TODO(entity): record each monster that the entity manager adds
    void RecordSpawnMonster();
    // TODO(actions): record the main player's skill requests and their replies
    void RecordSkillCastInfo(int skill_id, bool is_send);
    void RecordSkillCastFailed(int skill_id, std::string reason);

    void OnBtnStartClicked() { m_StartCountUp = true; }
    /// The texts stay until the next record.
    void OnBtnClearClicked();
    void OnBtnCloseClicked();
    void OnToggleValueChanged(bool automatic) { m_IsAuto = automatic; }
    void EnterSceneMap() { m_StartCountUp |= m_IsAuto; }

private:
    struct FailedRet {
        std::string ret;
        std::string recvTime;
    };

    struct SkillCastInfo {
        int recvCount = 0;
        /// One for each request.
        std::vector<std::string> castTime;
        std::vector<FailedRet> failedRets;
    };

    void DidWake() override;
    void DidEnable() override { m_StartCountUp |= m_IsAuto; }
    void FrameStep() override;

    std::string CountsText() const;
    std::string TimesText() const;
    std::string FailuresText() const;

    engine::Handle<engine::Toggle> toggle;
    engine::Handle<CSGUITextArea> leftText;
    engine::Handle<CSGUITextArea> rightText;
    engine::Handle<CSGUITextArea> middleText;

    std::map<int, SkillCastInfo> m_CastInfoDic;
    int m_MonsterCount = 0;
    bool m_StartCountUp = false;
    bool m_IsAuto = false;
    bool m_IsLeftDirty = false;
    bool m_IsRightDirty = false;
    bool m_IsMiddleDirty = false;
};

}  // namespace CSGUI
