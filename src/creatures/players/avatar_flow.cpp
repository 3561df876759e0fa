// The orbiting treasure and the state flag: decorations of their own under the entity root that follow the
// player until replaced or until it is destroyed.

#include "actor/looks/flow_objects.h"
#include "actor/model/actor_model_builder.h"
#include "config/rows/looks/attachment.h"
#include "config/rows/looks/model_rows.h"
#include "creatures/creature_effects.h"
#include "creatures/players/avatar.h"
#include "engine/assets/trees/template.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "entity/manager/entity_manager.h"

namespace GameLogic {

namespace {

using ActorSystem::FlowObject;
using ActorSystem::FollowObject;

// In degrees. Several treasure copies share it out as whole-degree steps, while a lone copy hands
// it on undivided.
constexpr float kFullTurn = 360;

}  // namespace

// Tells the model id last recorded for this kind, with 0 standing for none. The record is written
// when a load has arrived, not when it is asked for, so during a load this still gives the earlier
// id.
int Avatar::ShownFlowModel(FlowType which) const {
    const auto shown = mLoadFlowObjects.find(which);
    return shown == mLoadFlowObjects.end() ? 0 : shown->second;
}

// The result is a reference, so the case without a treasure needs a vector that outlives the call;
// the static empty one serves for that. A reference to real copies ends when DestroyTreasure
// erases the entry.
const std::vector<engine::Handle<engine::Node>>& Avatar::TreasureCopies() const {
    static const std::vector<engine::Handle<engine::Node>> none;
    const auto copies = mFlowList.find(static_cast<std::int32_t>(FlowType::FaBao));
    return copies == mFlowList.end() ? none : copies->second;
}

// A load starts only if the id differs from the recorded one and the outfit part is visible. A
// second request made while the first still loads passes the id test again, because nothing is
// recorded yet.
void Avatar::ChangeFlowObject(FlowType which, int id, LoaderIndex loaderIndex, int flowMode,
                              eOutfitParts outfitPart) {
    if (ShownFlowModel(which) == id || !IsOutfitVisible(static_cast<int>(outfitPart))) {
        return;
    }
    LoadFlowModel(which, id, loaderIndex, flowMode, outfitPart);
}

// The same two tests as ChangeFlowObject, with the kind, the loader and the outfit part fixed to
// those of the flag.
void Avatar::ChangeFlagObject(int id, int flowMode) {
    if (ShownFlowModel(FlowType::Flag) == id || !IsOutfitVisible(static_cast<int>(eOutfitParts::FLAG))) {
        return;
    }
    LoadFlowModel(FlowType::Flag, id, LoaderIndex::eFlag, flowMode, eOutfitParts::FLAG);
}

// The old decoration is not touched here: it goes when the new template arrives. An id without a
// row is logged and leaves the present decoration standing.
void Avatar::LoadFlowModel(FlowType which, int id, LoaderIndex loaderIndex, int flowMode,
                           eOutfitParts /*outfitPart*/) {
    const ConfigData::charModelInfo* row = ActorSystem::ActorModelBuilder::GetBodyConfig(id);
    if (!row) {
        engine::LogError("LoadMainAsset No Config Defined :{0}", id);
        return;
    }
    // An index past the end throws from at() instead of reaching a loader that does not exist.
    Loaders::AssetRefGameObjectLoader& loader = m_flowLoaders.at(static_cast<std::size_t>(loaderIndex));
    // The callback may run after this call has returned, so it captures a handle and the life
    // pointer rather than a bare this. The handle tells whether the object still exists, the life
    // pointer whether it is still in the life that asked.
    loader.LoadAsset(
        row->GetABName(), "",
        [self = engine::Handle<Avatar>(this), life = ThisWeakPtr(), which, id, flowMode](
            const engine::Values& /*args*/, const engine::Shared<engine::Template>& prefab) {
            // A load that arrives in another life of the creature is not this player's.
            if (!self || !life.IsVaildSafe() || !prefab) {
                return;
            }
            if (which == FlowType::Flag) {
                self->OnFlowFlagLoaded(id, prefab, flowMode);
            } else {
                self->OnFlowObjectLoaded(which, id, prefab, flowMode);
            }
        },
        {}, true, Loaders::eABLoadPriority::eMid);
}

// The copy hangs under the entity root and not under the player, so it does not inherit the
// player's transform and must be destroyed explicitly. Without a manager or a root the parent
// stays null and the clone is made with that.
engine::Handle<engine::Node> Avatar::MakeCopy(const engine::Shared<engine::Template>& prefab) const {
    engine::Handle<engine::Node> parent;
    if (const engine::Handle<EntityManager> manager = EntityManager::Instance()) {
        if (const engine::Handle<engine::Transform> root = manager->entityRoot()) {
            parent = &root->GetNode();
        }
    }
    const engine::Handle<engine::Node> copy = engine::Clone(prefab->Root(), parent);
    copy->SetActive(true);
    return copy;
}

// The treasure can be several nodes and is kept in mFlowList; another kind is a single node in
// mFlowObjects.
void Avatar::OnFlowObjectLoaded(FlowType which, int id, const engine::Shared<engine::Template>& prefab,
                                int flowMode) {
    if (which == FlowType::FaBao) {
        BuildTreasure(id, prefab);
    } else {
        // Must come before the map slot is overwritten, or the handle to the old node would be
        // lost while the node stayed in the scene.
        DestoryFlowObjectByType(which);
        const engine::Handle<engine::Node> copy = MakeCopy(prefab);
        const engine::Handle<FlowObject> orbit = copy->AddComponent<FlowObject>();
        orbit->Mode = static_cast<FlowObject::FlowMode>(flowMode);
        orbit->SetTargetTransform(&ThisTransform());
        mFlowObjects[static_cast<std::int32_t>(which)] = copy;
    }
    // Written last, since DestoryFlowObjectByType erases the record of the same kind.
    mLoadFlowObjects[which] = id;
}

void Avatar::OnFlowFlagLoaded(int id, const engine::Shared<engine::Template>& prefab, int flowMode) {
    DestoryFlowObjectByType(FlowType::Flag);
    const engine::Handle<engine::Node> copy = MakeCopy(prefab);
    const engine::Handle<FlowObject> orbit = copy->AddComponent<FlowObject>();
    orbit->Mode = static_cast<FlowObject::FlowMode>(flowMode);
    orbit->SetTargetTransform(&ThisTransform());
    mFlowObjects[static_cast<std::int32_t>(FlowType::Flag)] = copy;
    mLoadFlowObjects[FlowType::Flag] = id;
}

// Leaves mLoadFlowObjects alone; after a rebuild OnFlowObjectLoaded writes the new id there.
void Avatar::DestroyTreasure() {
    const auto copies = mFlowList.find(static_cast<std::int32_t>(FlowType::FaBao));
    if (copies == mFlowList.end()) {
        return;
    }
    for (const engine::Handle<engine::Node>& copy : copies->second) {
        engine::DestroyNow(copy);
    }
    mFlowList.erase(copies);
    // Both handles pointed at components of the copies just destroyed.
    m_flow = nullptr;
    m_follow = nullptr;
}

// The old copies go first, even when the new id turns out to have no row. With a ModelNum of 3 the
// step is 120, and the copies start at 0, 120 and 240 degrees.
void Avatar::BuildTreasure(int id, const engine::Shared<engine::Template>& prefab) {
    DestroyTreasure();
    const ConfigData::zhibaomodelconfig* row = ActorSystem::ActorModelBuilder::GetZhiBaoConfig(id);
    if (!row) {
        return;
    }
    // May be null: the copies are built all the same, just without attached effects.
    const ConfigData::charModelInfo* model = ActorSystem::ActorModelBuilder::GetBodyConfig(id);
    const float scale = row->ModelScale.empty() ? 1 : row->ModelScale.front();
    // A count of 0 or less stands for one copy.
    const int count = row->ModelNum > 1 ? row->ModelNum : 1;
    std::vector<engine::Handle<engine::Node>> copies;
    for (int k = 0; k < count; ++k) {
        const engine::Handle<engine::Node> copy = MakeCopy(prefab);
        copy->GetTransform().SetLocalScale(engine::Vector3(scale));
        if (count > 1) {
            // Whole degrees between the copies: seven copies stand 51 degrees apart.
            const int step = static_cast<int>(kFullTurn) / count;
            const engine::Handle<FlowObject> orbit = copy->AddComponent<FlowObject>();
            // The remainder of the division stays between the last copy and the first: with seven
            // copies the last starts at 306, which leaves 54 degrees to the full turn.
            orbit->SetAroundInfo(*row, static_cast<float>(k * step));
            orbit->SetTargetTransform(&ThisTransform());
            // A treasure that arrives while the movement is switched off starts switched off too.
            orbit->SetEnabled(enableFabao);
            m_flow = orbit;
        } else {
            // A single copy follows the player through another component instead of orbiting.
            const engine::Handle<FollowObject> follower = copy->AddComponent<FollowObject>();
            follower->SetAroundInfo(*row, kFullTurn);
            follower->SetTargetTransform(&ThisTransform());
            follower->SetEnabled(enableFabao);
            m_follow = follower;
        }
        if (model) {
            for (const ConfigData::strIntData& effect : model->Effects) {
                // An effect without a child name, or with a name that is not found, plays on the
                // copy itself.
                const engine::Handle<engine::Transform> child =
                    effect.sval.empty() ? nullptr : copy->GetTransform().FindChild(effect.sval);
                CreatureEffects::PlayAttached(effect.ival, child ? *child : copy->GetTransform(), true);
            }
        }
        copies.push_back(copy);
    }
    // DestroyTreasure has already removed the former entry, so no live handles are overwritten
    // here.
    mFlowList[static_cast<std::int32_t>(FlowType::FaBao)] = std::move(copies);
}

void Avatar::SetFlowEnabled(bool flag) {
    if (flag == enableFabao) {
        return;
    }
    // Stored even when there is no treasure yet, because BuildTreasure reads it for copies made
    // later.
    enableFabao = flag;
    // Every copy, not only the last one made.
    for (const engine::Handle<engine::Node>& copy : TreasureCopies()) {
        if (!copy) {
            continue;
        }
        // Which of the two components a copy carries depends on the count at build time, so both
        // are looked for.
        if (const engine::Handle<FlowObject> orbit = copy->GetComponent<FlowObject>()) {
            orbit->SetEnabled(flag);
        }
        if (const engine::Handle<FollowObject> follower = copy->GetComponent<FollowObject>()) {
            follower->SetEnabled(flag);
        }
    }
}

// May be called again with the bit still set: once the flag is recorded, ChangeFlagObject returns
// at its id test.
void Avatar::ShowFlag(std::uint32_t state) {
    if ((state & kFlagStateBit) != 0) {
        ChangeFlagObject(kFlagModel, static_cast<int>(FlowObject::FlowMode::eFollowAndRotate));
    } else {
        DestoryFlowObjectByType(FlowType::Flag);
    }
}

// The id record is erased even if no node was found, so that the same id can be loaded again
// afterwards.
void Avatar::DestoryFlowObjectByType(FlowType which) {
    const auto found = mFlowObjects.find(static_cast<std::int32_t>(which));
    if (found != mFlowObjects.end()) {
        engine::DestroyNow(found->second);
        mFlowObjects.erase(found);
    }
    mLoadFlowObjects.erase(which);
}

// Needed because the copies are not children of the player and would outlive it under the entity
// root.
void Avatar::DestroyDecorations() {
    for (const auto& [which, copy] : mFlowObjects) {
        engine::DestroyNow(copy);
    }
    mFlowObjects.clear();
    for (const auto& [which, copies] : mFlowList) {
        for (const engine::Handle<engine::Node>& copy : copies) {
            engine::DestroyNow(copy);
        }
    }
    mFlowList.clear();
    m_flow = nullptr;
    m_follow = nullptr;
    for (Loaders::AssetRefGameObjectLoader& loader : m_flowLoaders) {
        loader.OnDespawn();
    }
    // Without this the next life would take the old ids as shown and refuse to load them.
    mLoadFlowObjects.clear();
}

}  // namespace GameLogic
