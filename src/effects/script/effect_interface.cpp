/*
 * Gives scripts a flat set of functions to start, mark and stop effects, which they refer to by
 * number instead of by object. The play functions go through a few local helpers to the effect
 * manager, place the effect that comes back and return its handle, or 0 when there is no manager,
 * no creature or no effect. The stop functions pass their argument on and do nothing without a
 * manager. An effect played with a mark is also filed under that string, so that a script can stop
 * it later without having kept the handle.
 */
#include "effects/script/effect_interface.h"

#include "actor/model/actor.h"
#include "creatures/players/player_avatar.h"
#include "effects/effect_move_base.h"
#include "effects/game_effect_mgr.h"
#include "engine/lua/bindings.h"
#include "engine/math/rotation.h"
#include "entity/creature/creature.h"
#include "entity/creature/creature_move_target.h"
#include "scene/grid/grid_map.h"
#include "ui/script/window_lua.h"

namespace Framework {
namespace {

using GameEffects::EffectObject;
using GameEffects::eParticleLifeEndEvent;
using GameEffects::GameEffectMgr;
using Priority = GameEffectMgr::Priority;

// Differs from the 0 of HandleOf, so that a script can tell a call refused for its mark from an
// effect that did not play.
constexpr int kNoMark = -1;

/// 0 for none.
int HandleOf(const engine::Handle<EffectObject>& effect) {
    return effect ? effect->Handle() : 0;
}

// The scale is uniform and set after the manager has attached the effect to its parent, so it
// replaces whatever local scale the effect had by then. The effect may be null, and callers must
// expect that.
engine::Handle<EffectObject> PlayUI(int id, engine::Handle<engine::Transform> paren, float scale,
                                    bool world_stays) {
    const auto manager = GameEffectMgr::Instance();
    if (!manager) {
        return nullptr;
    }
    const auto effect = manager->PlayUIEffect(id, std::move(paren), world_stays,
                                              eParticleLifeEndEvent::eDestroy, {}, Priority::eMid);
    if (effect) {
        effect->GetTransform().SetLocalScale(engine::Vector3(scale));
    }
    return effect;
}

// Differs from PlayUI in that the effect gets its own sorting layer and order, and the caller has
// no say in the scale.
engine::Handle<EffectObject> PlayUIEx(int id, engine::Handle<engine::Transform> paren,
                                      const std::string& sortLayerID, int sortOrder) {
    const auto manager = GameEffectMgr::Instance();
    if (!manager) {
        return nullptr;
    }
    const auto effect = manager->PlayUIEffectEx(id, std::move(paren), sortLayerID, sortOrder,
                                                eParticleLifeEndEvent::eDestroy, {}, Priority::eMid);
    if (effect) {
        // A local scale of 1 leaves the size of the effect to its parent.
        effect->GetTransform().SetLocalScale(engine::Vector3(1));
    }
    return effect;
}

/// Pooled, or cloned from a loaded template; layer 0 either way.
engine::Handle<EffectObject> PlayOn(int id, bool pooled) {
    const auto manager = GameEffectMgr::Instance();
    if (!manager) {
        return nullptr;
    }
    if (pooled) {
        return manager->PlayEffect(id, GameEffectMgr::DefaultEffectLODLevel, 0,
                                   eParticleLifeEndEvent::eDestroy, {}, true, Priority::eMid);
    }
    // A priority applies to the pooled way only; this call takes none.
    return manager->ShowEffect(id, GameEffectMgr::DefaultEffectLODLevel, 0, eParticleLifeEndEvent::eDestroy,
                               {});
}

/// The hang point of that name on the creature's model, or the creature itself.
engine::Transform& HangPointOf(const GameLogic::Creature& who, const std::string& name) {
    // The creature's own transform is the answer in three cases: an empty name, a creature without
    // a model, and a model without a point of that name. A misspelt name therefore shows the
    // effect at the creature's origin rather than failing.
    if (!name.empty()) {
        if (const engine::Handle<ActorSystem::Actor> model = who.actor()) {
            if (const engine::Handle<engine::Transform> point = model->GetAttachmentPoint(name, false)) {
                return *point;
            }
        }
    }
    return who.ThisTransform();
}

void File(const std::string& mark, const engine::Handle<EffectObject>& effect) {
    // An effect that did not play, or an empty mark, leaves nothing to file. A non-null effect has
    // just come from the manager, so the instance is used without another test.
    if (effect && !mark.empty()) {
        GameEffectMgr::Instance()->AddEffectToMask(mark, effect->Handle());
    }
}

}  // namespace

// The position is copied once and the effect is not parented, so it stays where the creature stood
// when it was played. The level of detail from the script is ignored here and in the other play
// functions; the manager's default is used.
int EffectInterface::PlayEffect_Creature_Position(const engine::Handle<GameLogic::Creature>& who, int id,
                                                  int /*lodlevel*/, bool pooled) {
    if (!who) {
        return 0;
    }
    const auto effect = PlayOn(id, pooled);
    if (effect) {
        effect->GetTransform().SetPosition(who->ThisTransform().Position());
    }
    return HandleOf(effect);
}

int EffectInterface::PlayEffect_Creature_Transform(const engine::Handle<GameLogic::Creature>& who, int id,
                                                   int /*lodlevel*/, bool pooled, const std::string& HPName,
                                                   bool positionOnly) {
    // Tested before anything is played, so that no effect is started that could not be placed.
    if (!who) {
        return 0;
    }
    const auto effect = PlayOn(id, pooled);
    if (!effect) {
        return 0;
    }
    engine::Transform& transform = effect->GetTransform();
    // KeepLocal keeps the template's own offset and rotation, now measured from the hang point. An
    // effect authored 1 unit above its origin appears 1 unit above the point.
    transform.SetParent(&HangPointOf(*who, HPName), engine::Placement::KeepLocal);
    // This must come after the parenting, which is what gives the effect its place at the hang
    // point.
    if (positionOnly) {
        GameEffectMgr::Detaching(transform);
    }
    return effect->Handle();
}

// The effect is first placed by parenting it to the creature, then passed to Detaching, and last
// given an attach movement that traces the creature. Hang points play no part here.
int EffectInterface::PlayEffect_Creature_Follow(const engine::Handle<GameLogic::Creature>& who, int id,
                                                int /*lodlevel*/, bool pooled) {
    if (!who) {
        return 0;
    }
    const auto effect = PlayOn(id, pooled);
    if (!effect) {
        return 0;
    }
    engine::Transform& transform = effect->GetTransform();
    transform.SetParent(&who->ThisTransform(), engine::Placement::KeepLocal);
    GameEffectMgr::Detaching(transform);
    // Without a movement the effect still plays and its handle is still returned; it only has
    // nothing to trace. The target is made from a weak pointer to the creature, not from the
    // caller's handle.
    if (const auto movement = effect->AddAttachMovement(GameEffects::EffectMoveType::eEffectMoveAttach)) {
        movement->SetTracing(GameLogic::MoveTargetOf(who->ThisWeakPtr()));
    }
    return effect->Handle();
}

void EffectInterface::SleepEffect(int id, bool DetachOnRemove) {
    if (const auto manager = GameEffectMgr::Instance()) {
        manager->SleepEffect(id, DetachOnRemove);
    }
}

void EffectInterface::StopEffect(int id) {
    if (const auto manager = GameEffectMgr::Instance()) {
        manager->StopEffect(id);
    }
}

void EffectInterface::StopAllEffect() {
    if (const auto manager = GameEffectMgr::Instance()) {
        manager->StopAllEffect();
    }
}

// The rotation arrives as Euler angles and is converted here. There is no choice of pooling: the
// effect is played the way the pooled branch of PlayOn does it.
int EffectInterface::PlayEffect_World(int id, engine::Vector3 p, engine::Vector3 r, int /*lod*/) {
    const auto manager = GameEffectMgr::Instance();
    if (!manager) {
        return 0;
    }
    return HandleOf(manager->PlayEffect(id, GameEffectMgr::DefaultEffectLODLevel, p, engine::FromEuler(r), 0,
                                        eParticleLifeEndEvent::eDestroy, {}, true, Priority::eMid));
}

int EffectInterface::PlayEffect_WorldXZ(int id, float x, float z, engine::Vector3 r, int /*lod*/) {
    // DetectGround writes the height into y, and 0 remains if it leaves y untouched. For x 10 and
    // z 20 on ground at height 3.5, the effect plays at (10, 3.5, 20).
    float y = 0;
    AStarPathFinder::GridMap::Instance().DetectGround(x, z, y);
    return PlayEffect_World(id, {x, y, z}, r, 0);
}

int EffectInterface::PlayEffect_UI(int id, engine::Handle<engine::Transform> paren, float Scale, int /*lod*/,
                                   bool /*isWorldPos*/) {
    // The world placement is kept whichever flag the script passes, while PlayEffect_UIByMark
    // passes its own flag on.
    return HandleOf(PlayUI(id, std::move(paren), Scale, true));
}

int EffectInterface::PlayEffect_UIEX(int id, engine::Handle<engine::Transform> paren,
                                     const std::string& sortLayerID, int sortOrder) {
    return HandleOf(PlayUIEx(id, std::move(paren), sortLayerID, sortOrder));
}

// An empty mark does not stop the effect from playing; it is just not filed, so only its handle
// leads back to it.
int EffectInterface::PlayEffect_UIByMark(const std::string& mark, int id,
                                         engine::Handle<engine::Transform> paren, float Scale, int /*lod*/,
                                         bool isWorldPos) {
    const auto effect = PlayUI(id, std::move(paren), Scale, isWorldPos);
    File(mark, effect);
    return HandleOf(effect);
}

int EffectInterface::PlayEffect_UIEXByMark(const std::optional<std::string>& mark, int id,
                                           engine::Handle<engine::Transform> paren,
                                           const std::string& sortLayerID, int sortOrder) {
    // Stricter than PlayEffect_UIByMark: without a mark nothing is played at all. The results are
    // -1 for no mark, 0 for an effect that did not play, and otherwise the handle.
    if (!mark || mark->empty()) {
        return kNoMark;
    }
    const auto effect = PlayUIEx(id, std::move(paren), sortLayerID, sortOrder);
    File(*mark, effect);
    return HandleOf(effect);
}

// The mark has to be the exact string that was given at play time, since File passed that string
// to the manager as the key.
void EffectInterface::StopEffectByMark(const std::string& mark) {
    if (const auto manager = GameEffectMgr::Instance()) {
        manager->StoryEffectByMask(mark);
    }
}

// A missing list is accepted and does nothing. The marks are handled one by one in list order.
void EffectInterface::StopEffectByMarkList(const std::optional<std::vector<std::string>>& maskArray) {
    if (!maskArray) {
        return;
    }
    for (const std::string& mark : *maskArray) {
        StopEffectByMark(mark);
    }
}

void EffectInterface::DestroyDetachingEffect() {
    if (const auto manager = GameEffectMgr::Instance()) {
        manager->DestroyDetachingEffect();
    }
}

// One effect per layer: a second call for the same layer replaces the first.
void EffectInterface::SetDowloadEffectOfLayer(int layer, int effectID) {
    s_downloadEffectOfLayer[layer] = effectID;
}

int EffectInterface::GetDowloadEffectOfLayer(int layer) {
    // Looked up with find because indexing the map would add an entry for a layer that is merely
    // asked about. After setting layer 3 to 120, layer 3 gives 120 and layer 4 gives 0, the same
    // answer as for a layer set to 0.
    const auto found = s_downloadEffectOfLayer.find(layer);
    return found == s_downloadEffectOfLayer.end() ? 0 : found->second;
}

// EntityPlayEffect is bound by the entities.
LUA_BINDINGS(lua) {
    lua.Class<GameEffects::EffectObjectBase, engine::Component>("EffectObjectBase");
    lua.Class<CSGUI::CSGUIWindowLua>("CSGUIWindowLua")
        .Method("GetPrefabEffectObjectBase",
                [](const CSGUI::CSGUIWindowLua& window,
                   unsigned index) -> engine::Handle<GameEffects::EffectObjectBase> {
                    // The result is null both when the window has no entry at the index and when
                    // the entry's node carries no such component.
                    const engine::Handle<engine::Node> entry = window.GetPrefabGameObject(index);
                    return entry ? entry->GetComponent<GameEffects::EffectObjectBase>() : nullptr;
                });

    using GameLogic::Creature;
    using GameLogic::PlayerAvatar;
    using Player = engine::Handle<PlayerAvatar>;
    // The names are what scripts call, so renaming one breaks its callers. Parameters that the
    // functions ignore still hold their place in the argument order, and removing one would shift
    // those after it. GetDowloadEffectOfLayer is not bound in this block, so these bindings let
    // scripts set the effect of a layer but not read it back.
    lua.Statics("EffectInterface")
        .Static("PlayEffect_Creature_Position", &EffectInterface::PlayEffect_Creature_Position)
        .Static("PlayEffect_Creature_Transform", &EffectInterface::PlayEffect_Creature_Transform)
        .Static("PlayEffect_Creature_Follow", &EffectInterface::PlayEffect_Creature_Follow)
        .Static("PlayEffect_Player_Position",
                [](const Player& who, int id, int lodlevel, bool pooled) {
                    // The player versions take a player handle, let it convert to a creature
                    // handle and share the creature code, so a change there applies to both.
                    return EffectInterface::PlayEffect_Creature_Position(who, id, lodlevel, pooled);
                })
        .Static("PlayEffect_Player_Transform",
                [](const Player& who, int id, int lodlevel, bool pooled, const std::string& HPName,
                   bool positionOnly) {
                    return EffectInterface::PlayEffect_Creature_Transform(who, id, lodlevel, pooled, HPName,
                                                                          positionOnly);
                })
        .Static("PlayEffect_Player_Follow",
                [](const Player& who, int id, int lodlevel, bool pooled) {
                    return EffectInterface::PlayEffect_Creature_Follow(who, id, lodlevel, pooled);
                })
        .Static("SleepEffect", &EffectInterface::SleepEffect)
        .Static("StopEffect", &EffectInterface::StopEffect)
        .Static("StopAllEffect", &EffectInterface::StopAllEffect)
        .Static("PlayEffect_World", &EffectInterface::PlayEffect_World)
        .Static("PlayEffect_WorldXZ", &EffectInterface::PlayEffect_WorldXZ)
        .Static("PlayEffect_UI", &EffectInterface::PlayEffect_UI)
        .Static("PlayEffect_UIEX", &EffectInterface::PlayEffect_UIEX)
        .Static("PlayEffect_UIByMark", &EffectInterface::PlayEffect_UIByMark)
        .Static("PlayEffect_UIEXByMark", &EffectInterface::PlayEffect_UIEXByMark)
        .Static("StopEffectByMark", &EffectInterface::StopEffectByMark)
        .Static("StopEffectByMarkList", &EffectInterface::StopEffectByMarkList)
        .Static("DestroyDetachingEffect", &EffectInterface::DestroyDetachingEffect)
        .Static("SetDowloadEffectOfLayer", &EffectInterface::SetDowloadEffectOfLayer);
}

}  // namespace Framework
