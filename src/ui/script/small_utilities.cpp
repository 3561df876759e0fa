/*
 * Small independent helpers for the UI scripts. One component raises an action at a rising rate,
 * and another puts stored strings on labels as it wakes. The static functions hook up buttons,
 * reparent nodes, choose colours by number and build icon names; they keep no state between calls.
 */
#include <algorithm>

#include "engine/base/text/format.h"
#include "engine/base/time.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/text/mesh_text.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/types/type.h"
#include "ui/script/accelerator.h"
#include "ui/script/game_lib.h"
#include "ui/script/ui_locale.h"

namespace CSGUI {

REGISTER_CLASS(Accelerator, engine::Component);
REGISTER_CLASS(UILocale, engine::Component);

void Accelerator::Describe(engine::Type<Accelerator>& type) {
    type.Field("StartVelocity", &Accelerator::StartVelocity)
        .Field("Acc", &Accelerator::Acc)
        .Field("Fastest", &Accelerator::Fastest)
        .Field("isOn", &Accelerator::isOn)
        .Field("action", &Accelerator::action)
        .Method("OnStart", &Accelerator::OnStart)
        .Method("OnStop", &Accelerator::OnStop);
}

void Accelerator::OnStart() {
    _passTime = 0;
    _curVelocity = StartVelocity;
    // Velocity counts raises per second, so its inverse is the wait before the next one: a
    // StartVelocity of 2 gives 0.5 seconds.
    _interval = 1 / StartVelocity;
    _start = true;
}

void Accelerator::FrameStep() {
    // While isOn is false time doesn't add up, and the wait resumes where it stood once it is true
    // again.
    if (!_start || !isOn) {
        return;
    }
    const float step = engine::Time::Delta();
    _passTime += step;
    if (_passTime < _interval) {
        return;
    }
    action.Raise();
    // The velocity grows by Acc times the length of the frame that raised the action, up to
    // Fastest. From 2 with Acc 10 and a frame of 0.1 seconds it becomes 3, and the next wait is a
    // third of a second.
    _curVelocity = std::min(_curVelocity + Acc * step, Fastest);
    _interval = 1 / _curVelocity;
    // Time beyond the interval is dropped, so a long frame raises the action once and not several
    // times.
    _passTime = 0;
}

void UILocale::Describe(engine::Type<UILocale>& type) {
    type.Field("textArray", &UILocale::textArray)
        .Field("textStringArray", &UILocale::textStringArray)
        .Field("meshTextArray", &UILocale::meshTextArray)
        .Field("meshTextStringArray", &UILocale::meshTextStringArray);
}

void UILocale::DidWake() {
    // A label without its string keeps the text it has.
    for (std::size_t i = 0; i < textArray.size() && i < textStringArray.size(); ++i) {
        // Labels and strings are paired by position, and an empty label slot is skipped without
        // shifting the pairs after it.
        if (textArray[i]) {
            textArray[i]->SetText(textStringArray[i]);
        }
    }
    for (std::size_t i = 0; i < meshTextArray.size() && i < meshTextStringArray.size(); ++i) {
        if (meshTextArray[i]) {
            meshTextArray[i]->SetText(meshTextStringArray[i]);
        }
    }
}

void GameLib::AddBtnListener(engine::Button& button,
                             engine::Delegate<void(engine::Handle<engine::Node>)> on_click) {
    // The listener holds a handle to the node and its own copy of the delegate, so neither
    // argument has to outlive this call. An empty delegate is tested at the click.
    button.Clicked().Add([node = engine::Handle(&button.GetNode()), on_click] {
        if (on_click) {
            on_click(node);
        }
    });
}

void GameLib::AddParent(engine::Handle<engine::Node> parent, engine::Node& child) {
    child.SetActive(true);
    child.SetParent(parent, engine::Placement::KeepWorld);
    // Scale and position are set after the change of parent so that they apply in the new parent's
    // space. Rotation is not reset.
    child.GetTransform().SetLocalScale(engine::Vector3(1));
    child.GetTransform().SetLocalPosition(engine::Vector3(0));
}

engine::Color GameLib::GetColorByQualityType(GameConfig::QualityType quality) {
    return GetColorByQualityIndex(static_cast<int>(quality));
}

engine::Color GameLib::GetColorByQualityIndex(int quality) {
    using Quality = GameConfig::QualityType;
    switch (static_cast<Quality>(quality)) {
        case Quality::Green:
            return engine::ToColor(GameConfig::GREEN);
        case Quality::Blue:
            return engine::ToColor(GameConfig::BLUE);
        case Quality::Purple:
            return engine::ToColor(GameConfig::PURPLE);
        case Quality::ORANGE:
            return engine::ToColor(GameConfig::ORANGE);
        case Quality::Red:
            return engine::ToColor(GameConfig::RED);
        // A number that matches none of the five qualities gives white.
        default:
            return engine::ToColor(GameConfig::WHITE);
    }
}

engine::Color GameLib::GetNameColor(int social) {
    constexpr int kGrey = 7;
    constexpr int kRed = 8;
    constexpr int kGreen = 9;
    switch (social) {
        case kGrey:
            return engine::ToColor(GameConfig::GRAY);
        case kRed:
            return engine::ToColor(GameConfig::RED);
        case kGreen:
            return engine::ToColor(GameConfig::GREEN);
        // Codes other than 7, 8 and 9 give white.
        default:
            return engine::ToColor(GameConfig::WHITE);
    }
}

std::string IconUtil::GetIcon(IconType type, int id) {
    switch (type) {
        case IconType::ItemIcon:
            // For id 12 the item icon is "12", the skill icon "icon_skill_12" and the title icon
            // "icon_title_12".
            return engine::Format("{0}", id);
        case IconType::SkillIcon:
            return engine::Format("icon_skill_{0}", id);
        case IconType::TitleIcon:
            return engine::Format("icon_title_{0}", id);
        case IconType::RoleIcon:
            // The format has no place for the id, so every role gets the folder alone.
            return "Icon/Head/";
        case IconType::RoleBodyIcon:
        default:
            // Body icons and unknown types have no name here, so callers get an empty string.
            return {};
    }
}

}  // namespace CSGUI
