/*
 * Implements the tree tasks that act on the interface, in two kinds. Most do their work in a
 * single call, testing each component or manager they look up before using it. The tween tasks
 * last longer: OnStart clears IsComplete and sets a tween going, the tween's completion sets the
 * flag, and OnUpdate reports Running until it reads true. Since that completion writes to a member
 * of the task, the tween is killed or its listener removed before every new start and in the
 * destructor.
 */
#include "actions/trees/anim/interface_tasks.h"

#include <cstdlib>

#include "actor/anim/actor_entry_animation_settings.h"
#include "effects/effect_move_base.h"
#include "engine/base/log.h"
#include "engine/base/text/format.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/preset_tween.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "entity/creature/creature.h"
#include "entity/objects/scene_object.h"
#include "hud/floating/hud_helpers.h"
#include "hud/floating/hud_texts.h"
#include "ui/core/gui_manager.h"
#include "ui/core/window_masks.h"

namespace TreeTasks {

REGISTER_TASK(ShowHUDEntryName);
REGISTER_TASK(FloatText);
REGISTER_TASK(FlowDamage);
REGISTER_TASK(DisplayHUDDamage);
REGISTER_TASK(MaskWindow);
REGISTER_TASK(UICloseWindow);
REGISTER_TASK(TweenkitUIBase);
REGISTER_TASK(TweenkitUIFade);
REGISTER_TASK(TweenkitUIMove);
REGISTER_TASK(PlayTweenkitAnimation);

using engine::Handle;
using engine::Node;

namespace {

/// The floating-text root that the entry damage goes to.
constexpr int kDamageCanvas = 1;
/// The first UI canvas, which the entry name goes on.
constexpr int kEntryNameCanvas = 0;

}  // namespace

void ShowHUDEntryName::OnStart() {
    // Inactive children are searched too, so settings on a node that is switched off are still
    // found.
    const auto settings = GetNode().GetComponentInChildren<ActorAnimator::ActorEntryAnimationSettings>(
        engine::Inactive::Include);
    if (!settings) {
        engine::LogWarning("ShowHUDEntryName has no ActorEntryAnimationSettings");
        return;
    }
    if (!settings->SpawnNameUI) {
        engine::LogWarning("ShowHUDEntryName has no SpawnNameUI");
        return;
    }
    // The icon is set on the copy alone, so the display held by the settings keeps its authored
    // look for the next start.
    const Handle<Node> copy = engine::Clone(*settings->SpawnNameUI);
    if (!IconName.empty()) {
        if (const auto entry_name = copy->GetComponentInChildren<CSGUI::CSGUIHUDEntryName>()) {
            entry_name->SetIcon(IconName);
        }
    }
    if (const Handle<CSGUI::CSGUIManager> gui = CSGUI::CSGUIManager::Instance()) {
        gui->AddUIToCanvas(&copy->GetTransform(), kEntryNameCanvas);
    }
}

TaskStatus FloatText::OnUpdate() {
    const std::string message = FloatMessage.Get();
    if (!message.empty()) {
        if (const auto scene_object = GetNode().GetComponent<GameLogic::SceneObject>()) {
            scene_object->SetChat(message);
        }
    }
    return TaskStatus::Success;
}

// Numbers below 1 take the second form. Widening before the absolute value matters for the lowest
// 32-bit int: -2147483648 becomes 2147483648, which an int can't hold.
std::string FlowDamage::Text(int number) {
    // The sign is written by hand, so the number goes without its own.
    return number >= 1 ? engine::Format("{0}", number)
                       : engine::Format("-{0}", std::llabs(static_cast<long long>(number)));
}

void FlowDamage::OnAwake() {
    m_creature = GetNode().GetComponent<GameLogic::Creature>();
}

void FlowDamage::OnStart() {
    // The creature was looked up in OnAwake and may be gone by the time the task starts.
    if (const Handle<GameLogic::Creature> creature = m_creature) {
        Helpers::HUDHelpers::SimpleFloatTextEntity(Type, *creature, Text(Number), engine::Vector3(0),
                                                   kDamageCanvas);
    }
}

TaskStatus DisplayHUDDamage::OnUpdate() {
    const Handle<Node> chosen = InputGameObject.Get();
    // The owner stands in only for an empty input. A given node without a creature shows nothing;
    // the owner's creature is not tried instead.
    const Node& node = chosen ? *chosen : GetNode();
    if (const auto creature = node.GetComponent<GameLogic::Creature>()) {
        Helpers::HUDHelpers::SimpleFloatTextEntity(DamageType.Get(), *creature,
                                                   engine::Format("{0}", DamageID.Get()),
                                                   DamageDirection.Get(), CanvasIndex);
    }
    return TaskStatus::Success;
}

void MaskWindow::OnStart() {
    const Handle<CSGUI::CSGUIMaskManager> masks = CSGUI::CSGUIMaskManager::Instance();
    if (!masks) {
        return;
    }
    // The field holds plain integers, which are cast without a range check. An empty list still
    // reaches the manager, as an empty vector.
    std::vector<CSGUI::GUIWindowType> types;
    types.reserve(windowType.size());
    for (const std::int32_t type : windowType) {
        types.push_back(static_cast<CSGUI::GUIWindowType>(type));
    }
    if (mask) {
        masks->MaskWindow(types);
    } else {
        masks->UnMaskWindow(types);
    }
}

void UICloseWindow::OnStart() {
    engine::LogWarning("UICloseWindow closes no window: it is left to the scripts");
}

TweenkitUIBase::~TweenkitUIBase() {
    // Its completion would reach a task that is gone.
    m_tween.Kill();
}

void TweenkitUIBase::OnStart() {
    IsComplete = false;
    // The task may start again while its last tween runs; without this, that tween's completion
    // could end the new run early.
    m_tween.Kill();
    m_tween = MakeTween(Duration.Get());
    // With nothing to tween no completion would ever come, and OnUpdate would report Running
    // forever.
    if (!m_tween) {
        IsComplete = true;
        return;
    }
    m_tween.SetDelay(Delay.Get()).SetEase(GameEffects::EaseOf(EaseFunc)).OnComplete([this] {
        IsComplete = true;
    });
}

TaskStatus TweenkitUIBase::OnUpdate() {
    return IsComplete ? TaskStatus::Success : TaskStatus::Running;
}

void TweenkitUIFade::OnAwake() {
    m_image = GetNode().GetComponent<engine::Image>();
}

engine::Tween TweenkitUIFade::MakeTween(float duration) {
    const Handle<engine::Image> image = m_image;
    if (!image) {
        return {};
    }
    // The tween goes from the image's current alpha and leaves the colour alone. Both functions
    // hold the image handle, not the task.
    return engine::Tweens::To<float>(
        image, [image] { return image->GetColor().a; }, [image](float alpha) { image->SetAlpha(alpha); },
        Target.Get(), duration);
}

void TweenkitUIMove::OnAwake() {
    m_rect = GetNode().GetComponent<engine::RectTransform>();
}

engine::Tween TweenkitUIMove::MakeTween(float duration) {
    const Handle<engine::RectTransform> rect = m_rect;
    if (!rect) {
        return {};
    }
    // The z of the target is dropped: (120, -40, 5) moves the rectangle to (120, -40).
    const engine::Vector3 target = TargetPosition.Get();
    return engine::Tweens::To<engine::Vector2>(
        rect, [rect] { return rect->AnchoredPosition(); },
        [rect](engine::Vector2 place) { rect->SetAnchoredPosition(place); },
        engine::Vector2(target.x, target.y), duration);
}

// The listener object handed to the animation's completion event. It refers to the task's own
// IsComplete, so it must be unsubscribed before the task goes.
class PlayTweenkitAnimation::CompletionMark final : public engine::Object {
public:
    explicit CompletionMark(bool& mark) : m_mark(mark) {}

    void Set() { m_mark = true; }

private:
    bool& m_mark;
};

PlayTweenkitAnimation::~PlayTweenkitAnimation() {
    StopListening();
}

void PlayTweenkitAnimation::OnStart() {
    // This comes before the choice below, so the owner's tweens are paused even when no animation
    // matches.
    engine::Tweens::Control({.target = Handle<engine::Object>(&GetNode())}, &engine::Tween::Pause);
    IsComplete = true;
    // Must come before m_listened is overwritten, or the earlier animation would stay subscribed
    // and could complete this run.
    StopListening();
    const std::string id = TweenID.Get();
    Handle<engine::PresetTween> chosen;
    for (const Handle<engine::PresetTween>& animation : GetNode().GetComponents<engine::PresetTween>()) {
        // The first match in component order wins, also when several share an id.
        if (id.empty() || animation->Id() == id) {
            chosen = animation;
            break;
        }
    }
    if (!chosen) {
        return;
    }
    // Cleared before Restart, so a completion raised during that call is not overwritten.
    IsComplete = false;
    // One mark serves every start, since it refers to the same field each time.
    if (!m_mark) {
        m_mark = engine::MakeShared<CompletionMark>(IsComplete);
    }
    m_listened = chosen;
    chosen->Completed().Add({m_mark.get(), &CompletionMark::Set});
    chosen->Restart();
}

void PlayTweenkitAnimation::StopListening() {
    // The exchange empties m_listened first, so a second call does nothing. Whenever m_listened is
    // set, m_mark exists, because OnStart makes it beforehand.
    if (const Handle<engine::PresetTween> listened = std::exchange(m_listened, nullptr)) {
        listened->Completed().Remove({m_mark.get(), &CompletionMark::Set});
    }
}

}  // namespace TreeTasks
