/*
 * Keeps the list of teleport rows that have a teleport entity standing on them, answers whether a
 * point lies in one of them, and carries out teleports that arrive for a creature. AddToTeleports
 * and RemoveTeleports change the list by matching positions, and IsStandInTeleport rebuilds it
 * from the registered entities while bInitTeleports is unset. HandleEntityTeleport works apart
 * from that list: it chooses between a teleport command with a behaviour and DOTeleportImmediate,
 * which places the creature at once.
 */
#include <algorithm>

#include "actor/model/actor.h"
#include "camera/rig/map_camera.h"
#include "config/models/scene_model.h"
#include "config/models/skill_model.h"
#include "config/rows/combat/skill_rows.h"
#include "config/rows/scene_rows.h"
#include "engine/scene/transform.h"
#include "entity/creature/creature.h"
#include "entity/culling/entity_cull_manager.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/actor_attr.h"
#include "net/attributes/entity_attr.h"
#include "scene/loading/map_manager.h"

namespace GameLogic {

namespace {

/// How near a teleport entity must stand to its point, squared, in metres.
constexpr float kTeleportMatchDistanceSq = 2.0f;

/// The animator state that a living creature plays when a skill teleport of kind 2 carries it away.
constexpr int kSkillTeleportAnimatorState = 1040;

// The kind arrives as a plain byte, so a value not listed here, such as 1, takes the path of a
// non-skill teleport.
enum class eTeleportKind : std::uint8_t {
    BySkill = 0,
    BySkillRestats = 2,
    WithCameraSnap = 3,
};

// The row's posy is held against the world z, and height plays no part. A row at (10, 20) and a
// point at (11, 21) give 1 + 1 = 2, which still matches kTeleportMatchDistanceSq.
float DistanceSq(float x, float z, const ConfigData::teleportconfig& row) {
    const float dx = x - static_cast<float>(row.posx);
    const float dz = z - static_cast<float>(row.posy);
    return dx * dx + dz * dz;
}

/// The first teleport row of the current scene that the teleport entity stands on, or null.
const ConfigData::teleportconfig* RowUnder(const Creature& creature, bool& scene_has_rows) {
    // Also stays false for a creature that is no teleport and when there is no map, so false does
    // not prove that the scene has no rows.
    scene_has_rows = false;
    const engine::Shared<NetWorkUnit::entity_attr>& record = creature.EntityAttr();
    if (!record || record->type() != static_cast<std::int32_t>(ConfigData::eEntityType::TYPE_TELEPORT)) {
        return nullptr;
    }
    const engine::Handle<SceneMap::MapManager> map = SceneMap::MapManager::Instance();
    if (!map) {
        return nullptr;
    }
    float x = 0;
    float z = 0;
    creature.GetPositionXZ(x, z);
    for (const ConfigData::teleportconfig* row : map->GetTeleportsInCurrentScene()) {
        scene_has_rows = true;
        if (DistanceSq(x, z, *row) <= kTeleportMatchDistanceSq) {
            return row;
        }
    }
    return nullptr;
}

// False as well for a missing record or one that is not an actor_attr, since the cast then gives
// null.
bool HasChangedModel(const Creature& creature) {
    const auto* player = dynamic_cast<const NetWorkUnit::actor_attr*>(creature.EntityAttr().get());
    return player && player->changeModelId() != 0;
}

}  // namespace

void EntityManager::AddToTeleports(const Creature* creature) {
    if (!creature) {
        return;
    }
    bool scene_has_rows = false;
    const ConfigData::teleportconfig* row = RowUnder(*creature, scene_has_rows);
    // Once set, the flag holds until ClearTeleports. A teleport entity sets it when the scene has
    // rows, even if it stands on none of them.
    bInitTeleports = bInitTeleports || scene_has_rows;
    if (row) {
        currentSceneTeleports.push_back(row);
    }
}

void EntityManager::RemoveTeleports(const Creature* creature) {
    if (!creature) {
        return;
    }
    const engine::Shared<NetWorkUnit::entity_attr>& record = creature->EntityAttr();
    if (!record || record->type() != static_cast<std::int32_t>(ConfigData::eEntityType::TYPE_TELEPORT)) {
        return;
    }
    // Against the list itself: the scene's rows may have changed since the entity was added.
    float x = 0;
    float z = 0;
    creature->GetPositionXZ(x, z);
    const auto found =
        std::ranges::find_if(currentSceneTeleports, [&](const ConfigData::teleportconfig* row) {
            return DistanceSq(x, z, *row) <= kTeleportMatchDistanceSq;
        });
    // At most one row goes per call, the first match in list order. bInitTeleports stays as it is,
    // so a list emptied here is not rebuilt by the next query.
    if (found != currentSceneTeleports.end()) {
        currentSceneTeleports.erase(found);
    }
}

// Clearing first keeps rows that were added earlier from appearing twice. The flag is left to
// AddToTeleports.
void EntityManager::InitTelports() {
    currentSceneTeleports.clear();
    m_Entities.ForEach(
        [&](std::int64_t, const engine::Handle<Creature>& creature) { AddToTeleports(creature.Get()); });
}

void EntityManager::ClearTeleports() {
    currentSceneTeleports.clear();
    bInitTeleports = false;
}

bool EntityManager::IsStandInTeleport(std::int32_t x, std::int32_t z, std::int32_t limit,
                                      const ConfigData::teleportconfig*& row) {
    // Until a teleport entity has been met in a scene with rows, each query walks all the entities
    // again.
    if (!bInitTeleports) {
        InitTelports();
    }
    row = nullptr;
    // The first fitting row in list order wins, not the nearest. Both bounds are strict and are
    // held against the squared distance: with a limit of 9, a point 3 metres away is already
    // outside.
    for (const ConfigData::teleportconfig* each : currentSceneTeleports) {
        const float distance = DistanceSq(static_cast<float>(x), static_cast<float>(z), *each);
        if (distance < static_cast<float>(limit) && distance < each->clientRange) {
            row = each;
            return true;
        }
    }
    return false;
}

void EntityManager::HandleEntityTeleport(std::int64_t handle, std::uint16_t id, std::int32_t x_cm,
                                         std::int32_t z_cm, std::uint16_t direction, std::uint8_t kind) {
    const engine::Handle<EntityManager> manager = Instance();
    if (!manager) {
        return;
    }
    const engine::Handle<Creature> creature = manager->m_Entities.FindHandle(handle);
    if (!creature) {
        return;
    }
    // The mark swallows one teleport: it is cleared here, so the next one is carried out.
    if (creature->IsSendJumpActively) {
        creature->IsSendJumpActively = false;
        return;
    }
    const float x = static_cast<float>(x_cm) * ConfigData::EntityDefines::CMETER_TO_METER;
    const float z = static_cast<float>(z_cm) * ConfigData::EntityDefines::CMETER_TO_METER;
    const int dir = direction;
    // While the scene sleeps every teleport is immediate.
    if (EntityCullManager::IgnoreSkillNetPacket()) {
        creature->StopCommand(kMainCommandLayer, nullptr);
        DOTeleportImmediate(*creature, dir, x, z);
        return;
    }
    creature->StopMove(false, true);
    // This decides what the id means: a skill action for the two skill kinds, a teleport row for
    // the others.
    const bool by_skill = kind == static_cast<std::uint8_t>(eTeleportKind::BySkill) ||
                          kind == static_cast<std::uint8_t>(eTeleportKind::BySkillRestats);
    if (id != 0 && !by_skill) {
        creature->StopCommand(kMainCommandLayer, nullptr);
        // An actor whose body is not ready gets no command and is placed at once. A creature
        // without an actor goes on to the row.
        if (creature->actor() && !creature->actor()->IsBodyReady()) {
            DOTeleportImmediate(*creature, dir, x, z);
            return;
        }
        const ConfigData::teleportconfig* row = ConfigData::SceneModel::Instance().Teleportconfig.Get(id);
        const bool changed_model = HasChangedModel(*creature);
        if (row) {
            // A changed model prefers its own behaviour, and the command then gets 0 in place of
            // the id. Without one it falls back to behaviorid, and if that is 0 too, the creature
            // is just placed.
            if (changed_model && row->changebehaviorid != 0) {
                creature->CommandTeleport(x, z, 0, row->changebehaviorid, dir, false);
            } else if (row->behaviorid != 0) {
                creature->CommandTeleport(x, z, id, row->behaviorid, dir, true);
            } else {
                DOTeleportImmediate(*creature, dir, x, z);
            }
            return;
        }
        if (changed_model) {
            DOTeleportImmediate(*creature, dir, x, z);
            return;
        }
    } else if (id != 0) {
        const ConfigData::skillaction* action = ConfigData::SkillModel::Instance().GetSkillAction(id);
        if (action && action->targetBehavior > 0) {
            if (kind == static_cast<std::uint8_t>(eTeleportKind::BySkillRestats)) {
                // Kind 2 leaves the running command alone unless IsRestats holds, whereas kind 0
                // stops it in every case.
                if (creature->IsRestats()) {
                    creature->StopCommand(kMainCommandLayer, nullptr);
                }
                if (!creature->IsDead()) {
                    creature->RunAnimator(kSkillTeleportAnimatorState, false, 1.0f);
                }
            } else {
                creature->StopCommand(kMainCommandLayer, nullptr);
            }
            creature->CommandTeleport(x, z, id, action->targetBehavior, dir, false);
            return;
        }
    }
    // Reached with id 0, with no row for an unchanged model, or when the skill action is missing
    // or has no positive targetBehavior. A teleport of kind 3 that found its row has returned
    // above and does not reset the camera here.
    creature->StopCommand(kMainCommandLayer, nullptr);
    DOTeleportImmediate(*creature, dir, x, z);
    if (kind == static_cast<std::uint8_t>(eTeleportKind::WithCameraSnap)) {
        if (const engine::Handle<GameLogic::MapCamera> camera = GameLogic::MapCamera::Instance()) {
            camera->ResetCameraPositionNow();
        }
    }
}

void EntityManager::DOTeleportImmediate(Creature& creature, std::int32_t direction, float x, float z) {
    // When OnTeleportFinish returns true, the turn and the move below are skipped. Without a
    // manager the creature is still placed.
    if (const engine::Handle<EntityManager> manager = Instance();
        manager && manager->OnTeleportFinish(creature.Handle())) {
        return;
    }
    // The condition spans the turn, the stop and the move, and is lifted last. A return added in
    // between would leave it set.
    creature.SetAbnormalCondition(eAbnormalConditions::eTeleported, true, true);
    // A negative direction keeps the present facing. HandleEntityTeleport passes on an unsigned
    // 16-bit value, so its calls always turn the creature.
    if (direction >= 0) {
        creature.ChangeDir(direction, true);
    }
    creature.StopMove(true, true);
    creature.SetLocationXZ(x, z);
    creature.SetAbnormalCondition(eAbnormalConditions::eTeleported, false, true);
}

}  // namespace GameLogic
