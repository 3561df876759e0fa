#pragma once

#include <map>
#include <stack>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace engine {
class Text;
class Toggle;
}  // namespace engine

namespace CSGUI {

class CSGUITextArea;

/// A developer's panel that counts spawned monsters, skill requests and their replies. Test for an instance
/// before recording.
class CSGUIDebugBattleStatistics : public GameCore::SharedSingletonBehaviour<CSGUIDebugBattleStatistics> {
public:
    static void Describe(engine::Type<CSGUIDebugBattleStatistics>& type);

    // These do nothing until counting has started.
    /// The entity manager calls it for each monster it adds.
    void RecordSpawnMonster();
    // For the main player's skill requests and the server's answers.
    void RecordSkillCastInfo(int skill_id, bool is_send);
    void RecordSkillCastFailed(int skill_id, std::string reason);

    void OnBtnStartClicked() { m_StartCountUp = true; }
    /// The texts stay until the next record.
    void OnBtnClearClicked();
    void OnBtnCloseClicked();
    void OnToggleValueChanged(bool automatic) { m_IsAuto = automatic; }
    void EnterSceneMap() { m_StartCountUp |= m_IsAuto; }
    void LeaveSceneMap() {}
    void OnSceneLoadStart() {}
    void OnSceneLoadFinish() {}

    bool IsCounting() const { return m_StartCountUp; }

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

    SkillCastInfo& GetOrCreateCastInfoIfNot(int skill_id) { return m_CastInfoDic[skill_id]; }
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

/// An overlay of the last log lines, for builds that switch it on with "show_gui_log".
class CSGUIDebugConsoleTest : public engine::Component {
public:
    static constexpr int maxCount = 30;

    static void Describe(engine::Type<CSGUIDebugConsoleTest>& type);

    void Init();
    /// Errors show in red, the rest in yellow. A message that finds every line in use clears them all
    /// instead.
    void ShowErrorBox(const engine::LogEntry& entry);

    engine::Handle<engine::Node> logPrefab;

private:
    void WillDestroy() override;

    std::stack<engine::Handle<engine::Text>> list;
    std::stack<engine::Handle<engine::Text>> InPoolStack;
    bool isDebugLog = false;
};

/// Nothing but a place for templates to build on.
class CSGUICompnent : public engine::Component {
public:
    void Build() {}
};

}  // namespace CSGUI
