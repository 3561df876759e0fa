/*
 * Collects battle counts and skill cast times for an on-screen debug panel and, separately,
 * mirrors log messages onto an overlay of pooled text lines. The statistics half keeps recording
 * apart from drawing: a record changes the data and raises a flag for the text area it affects,
 * and the frame step rebuilds the flagged texts. The overlay half builds its lines once, then
 * subscribes to the log and moves lines between a free stack and a used stack as messages come in.
 * The subscription ends when the component is destroyed.
 */
#include "ui/images/debug_battle_statistics.h"

#include <ctime>

#include "core/settings/app_data_model.h"
#include "engine/base/text/format.h"
#include "engine/base/time.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/text/text.h"
#include "engine/math/color.h"
#include "engine/scene/types/type.h"
#include "ui/core/gui_manager.h"
#include "ui/widgets/text/text_area.h"

namespace CSGUI {

REGISTER_CLASS(CSGUIDebugBattleStatistics, engine::Component);
REGISTER_CLASS(CSGUIDebugConsoleTest, engine::Component);
REGISTER_CLASS(CSGUICompnent, engine::Component);

namespace {

/// The local wall clock as "HH:mm:ss.fff".
std::string ClockText() {
    // Whole seconds go through the calendar conversion and the remainder becomes the fraction:
    // 1234567 ms splits into second 1234 and the suffix .567.
    const std::int64_t milliseconds = engine::Time::WallMilliseconds();
    const std::time_t seconds = milliseconds / 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    return engine::Format("{0:00}:{1:00}:{2:00}.{3:000}", local.tm_hour, local.tm_min, local.tm_sec,
                          static_cast<int>(milliseconds % 1000));
}

// Line i sits at 380 - 20 * i, so the 30 lines run from 380 down to -200.
constexpr float kFirstLineY = 380;
constexpr float kLineHeight = 20;

}  // namespace

void CSGUIDebugBattleStatistics::Describe(engine::Type<CSGUIDebugBattleStatistics>& type) {
    type.Field("toggle", &CSGUIDebugBattleStatistics::toggle)
        .Field("leftText", &CSGUIDebugBattleStatistics::leftText)
        .Field("rightText", &CSGUIDebugBattleStatistics::rightText)
        .Field("middleText", &CSGUIDebugBattleStatistics::middleText)
        .Method("OnBtnCloseClicked", &CSGUIDebugBattleStatistics::OnBtnCloseClicked)
        .Method("OnBtnClearClicked", &CSGUIDebugBattleStatistics::OnBtnClearClicked)
        .Method("OnBtnStartClicked", &CSGUIDebugBattleStatistics::OnBtnStartClicked)
        .Method<bool>("OnToggleValueChanged", &CSGUIDebugBattleStatistics::OnToggleValueChanged);
}

void CSGUIDebugBattleStatistics::DidWake() {
    SharedSingletonBehaviour::DidWake();
    // A missing toggle counts as off. The result is or-ed into the counting flag, so waking can
    // start the count but cannot stop one already started by the button.
    m_IsAuto = toggle && toggle->IsOn();
    m_StartCountUp |= m_IsAuto;
}

void CSGUIDebugBattleStatistics::RecordSpawnMonster() {
    if (!m_StartCountUp) {
        return;
    }
    ++m_MonsterCount;
    m_IsLeftDirty = true;
}

void CSGUIDebugBattleStatistics::RecordSkillCastInfo(int skill_id, bool is_send) {
    if (!m_StartCountUp) {
        return;
    }
    // The lookup creates the entry, so a reply to a skill with no recorded request still gets a
    // row, with send 0.
    SkillCastInfo& info = GetOrCreateCastInfoIfNot(skill_id);
    if (is_send) {
        // The number of requests is not stored apart: it is the size of this list. That is why a
        // request changes both the left and the right text, a reply the left one alone.
        info.castTime.push_back(ClockText());
        m_IsRightDirty = true;
    } else {
        ++info.recvCount;
    }
    m_IsLeftDirty = true;
}

void CSGUIDebugBattleStatistics::RecordSkillCastFailed(int skill_id, std::string reason) {
    if (!m_StartCountUp) {
        return;
    }
    GetOrCreateCastInfoIfNot(skill_id).failedRets.push_back({std::move(reason), ClockText()});
    m_IsMiddleDirty = true;
}

void CSGUIDebugBattleStatistics::OnBtnClearClicked() {
    m_MonsterCount = 0;
    m_CastInfoDic.clear();
}

void CSGUIDebugBattleStatistics::OnBtnCloseClicked() {
    // Counting is not switched off here, so anything recorded after closing adds to totals that
    // begin again at zero.
    GetNode().SetActive(false);
    OnBtnClearClicked();
}

std::string CSGUIDebugBattleStatistics::CountsText() const {
    std::string text = engine::Format("刷新怪物数量：{0}\n技能释放数量统计：\n", m_MonsterCount);
    for (const auto& [id, info] : m_CastInfoDic) {
        text +=
            engine::Format("\t技能id：{0}\tsend:{1}\trecv：{2}\n", id, info.castTime.size(), info.recvCount);
    }
    return text;
}

std::string CSGUIDebugBattleStatistics::TimesText() const {
    std::string text = "技能释放时间统计：\n";
    for (const auto& [id, info] : m_CastInfoDic) {
        // An entry may exist through replies or failures alone; it would otherwise print a heading
        // with no times under it.
        if (info.castTime.empty()) {
            continue;
        }
        text += engine::Format("\t技能id：{0}\n", id);
        for (const std::string& time : info.castTime) {
            text += "\t\t" + time + "\n";
        }
    }
    return text;
}

std::string CSGUIDebugBattleStatistics::FailuresText() const {
    std::string text = "技能释放失败统计：\n";
    for (const auto& [id, info] : m_CastInfoDic) {
        if (info.failedRets.empty()) {
            continue;
        }
        text += engine::Format("\t技能id：{0}\n", id);
        for (const FailedRet& failure : info.failedRets) {
            text += "\t\t" + failure.ret + "\t" + failure.recvTime + "\n";
        }
    }
    return text;
}

void CSGUIDebugBattleStatistics::FrameStep() {
    // The flag is lowered before the text area is tested, so a missing area does not keep it
    // raised. Ten records between two frames cost one rebuild.
    if (std::exchange(m_IsLeftDirty, false) && leftText) {
        leftText->SetText(CountsText());
    }
    if (std::exchange(m_IsRightDirty, false) && rightText) {
        rightText->SetText(TimesText());
    }
    if (std::exchange(m_IsMiddleDirty, false) && middleText) {
        middleText->SetText(FailuresText());
    }
}

void CSGUIDebugConsoleTest::Describe(engine::Type<CSGUIDebugConsoleTest>& type) {
    type.Field("logPrefab", &CSGUIDebugConsoleTest::logPrefab).Method("Init", &CSGUIDebugConsoleTest::Init);
}

void CSGUIDebugConsoleTest::Init() {
    // The answer is kept because WillDestroy needs it to know whether a subscription was made.
    isDebugLog = GameCore::AppDataModel::AppConfig_GetBool("show_gui_log", false);
    if (!isDebugLog) {
        return;
    }
    const engine::Handle<engine::Node> container = engine::Node::Find("GUI_ROOT/SystemTipContain");
    const engine::Handle<engine::Node> overlay = engine::Clone(*logPrefab, container);
    overlay->GetTransform().SetLocalScale(engine::Vector3(1));
    const engine::Handle<engine::Node> line = overlay->FindChild("debugLog");
    for (int i = 0; i < maxCount; ++i) {
        const engine::Handle<engine::Node> copy = engine::Clone(*line, overlay);
        copy->SetActive(true);
        copy->GetTransform().SetLocalScale(engine::Vector3(1));
        copy->GetTransform().SetLocalPosition({0, kFirstLineY - kLineHeight * static_cast<float>(i), 0});
        const engine::Handle<engine::Text> text = copy->GetComponent<engine::Text>();
        text->SetText({});
        // The last line pushed is the first one taken, so messages fill the overlay from the
        // bottom: the first at -200, the next at -180.
        InPoolStack.push(text);
    }
    // Subscribing comes last, once the pool is full; a message arriving at an empty pool would be
    // taken for an overflow.
    engine::Logged().Add({this, &CSGUIDebugConsoleTest::ShowErrorBox});
}

void CSGUIDebugConsoleTest::ShowErrorBox(const engine::LogEntry& entry) {
    if (InPoolStack.empty()) {
        while (!list.empty()) {
            // The most recently used line returns first and the oldest last, which restores the
            // original filling order. Destroyed lines go back too, so the pool keeps its size.
            const engine::Handle<engine::Text> text = list.top();
            list.pop();
            if (text) {
                text->SetText({});
            }
            InPoolStack.push(text);
        }
        return;
    }
    const engine::Handle<engine::Text> text = InPoolStack.top();
    InPoolStack.pop();
    if (text) {
        text->SetText(entry.text);
        const bool is_error = LogTypeOf(entry.level) == LogType::Error;
        text->SetColor(is_error ? engine::Color{1, 0, 0, 1} : engine::Color{1, 0.92f, 0.016f, 1});
    }
    list.push(text);
}

void CSGUIDebugConsoleTest::WillDestroy() {
    if (isDebugLog) {
        engine::Logged().Remove({this, &CSGUIDebugConsoleTest::ShowErrorBox});
    }
}

}  // namespace CSGUI
