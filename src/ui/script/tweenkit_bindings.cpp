#include "engine/lua/bindings.h"
#include "engine/render/sprites/sprite.h"
#include "ui/script/tweenkit.h"
#include "ui/slots/slot_prefab_collection.h"

namespace CSGUI {

LUA_BINDINGS(lua) {
    using Helper = TweenkitHelper;
    lua.Class<Helper>("TweenkitHelper")
        .Static("Clear", [](bool destroy) { Helper::Clear(destroy); })
        .Static("Clear", [] { Helper::Clear(); })
        .Static("ClearCachedTweens", &Helper::ClearCachedTweens)
        .Static("Complete", &Helper::Complete)
        .Static("CompleteAll", &Helper::CompleteAll)
        .Static("Flip", &Helper::Flip)
        .Static("SmoothRewind", &Helper::SmoothRewind)
        .Static("Pause", &Helper::Pause)
        .Static("Play", &Helper::Play)
        .Static("PlayBackwards", &Helper::PlayBackwards)
        .Static("PlayForward", &Helper::PlayForward)
        .Static("FlipAll", &Helper::FlipAll)
        .Static("SmoothRewindAll", &Helper::SmoothRewindAll)
        .Static("PauseAll", &Helper::PauseAll)
        .Static("PlayAll", &Helper::PlayAll)
        .Static("PlayBackwardsAll", &Helper::PlayBackwardsAll)
        .Static("PlayForwardAll", &Helper::PlayForwardAll)
        .Static("Goto", &Helper::Goto)
        .Static("GotoAll", &Helper::GotoAll)
        .Static("IsTweening", &Helper::IsTweening)
        .Static("Kill", &Helper::Kill)
        .Static("KillAll", &Helper::KillAll)
        .Static("PlayTarget", &Helper::PlayTarget)
        .Static("Restart", &Helper::Restart)
        .Static("RestartTarget", &Helper::RestartTarget)
        .Static("RestartAll", &Helper::RestartAll)
        .Static("Rewind", &Helper::Rewind)
        .Static("RewindAll", &Helper::RewindAll)
        .Static("SetOnComplete", &Helper::SetOnComplete)
        .Static("DoScale", &Helper::DoScale)
        .Static("DoScaleback", &Helper::DoScaleback)
        .Static("DOMove", &Helper::DOMove)
        .Static("AddComponent",
                [](engine::Handle<engine::Node> go,
                   const std::string& class_name) -> engine::Handle<engine::Component> {
                    if (!go) {
                        return nullptr;
                    }
                    const engine::Handle<engine::Component> found = go->GetComponent(class_name);
                    const engine::TypeInfo* type = engine::TypeInfo::Find(class_name);
                    if (found || !type) {
                        return found;
                    }
                    return go->AddComponent(*type);
                })
        .Method("SetEase", &Helper::SetEase)
        .Method("SetLoops", &Helper::SetLoops);

    lua.Class<TweenkitBuilder, engine::Component>("TweenkitBuilder")
        .DescribedFields()
        .Method("Run", &TweenkitBuilder::Run)
        .Method("Restart", &TweenkitBuilder::Restart)
        .Method("DOAnimation", &TweenkitBuilder::DOAnimation)
        .Method("DORewind", &TweenkitBuilder::DORewind)
        .ReadOnlyField("IsStarted", &TweenkitBuilder::IsStarted);

    lua.Class<SlotPrefabCollection, engine::Component>("SlotPrefabCollection")
        .StaticProperty("Instance", &SlotPrefabCollection::Instance)
        .Static("GetQualitySprite", &SlotPrefabCollection::GetQualitySprite)
        .Static("GetStoneQualitySprite", &SlotPrefabCollection::GetStoneQualitySprite)
        .Static("GetSmallStoneQualitySprite", &SlotPrefabCollection::GetSmallStoneQualitySprite)
        .Static("GetStoneSmallSprite", &SlotPrefabCollection::GetStoneSmallSprite);
}

}  // namespace CSGUI
