/*
 * Shows a reward as a short client-side scene. Spawn lists the drop, lays it on the ground, picks
 * a body effect from the looks row and starts a timer; when that runs out, DelayProject hides the
 * body, sends a tracer to the target and despawns the drop. The tracer is an effect of its own
 * that holds no reference to the drop, so it flies on after the drop is back in its pool.
 * ProjectTracer and MoneyOutfit are static because DropObject uses them too.
 */
#include "creatures/drops/client_drop_object.h"

#include <algorithm>
#include <limits>

#include "config/models/common_config_model.h"
#include "config/rows/item_rows.h"
#include "creatures/drops/drop_object_interface.h"
#include "effects/effect_move_base.h"
#include "effects/effect_object.h"
#include "effects/game_effect_mgr.h"
#include "effects/movement/effect_move_creator.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/math/rotation.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "entity/creature/creature_move_target.h"
#include "scene/grid/grid_map.h"
#include "script/facades/option_interface.h"

namespace GameLogic {

namespace {

using GameEffects::EffectObject;
using GameEffects::eParticleLifeEndEvent;
using GameEffects::GameEffectMgr;

constexpr int kFullCircle = 360;

}  // namespace

REGISTER_CLASS(ClientDropObject, PoolSystem::PooledAsset);

void ClientDropObject::Describe(engine::Type<ClientDropObject>& type) {
    type.Field("TraceDelay", &ClientDropObject::TraceDelay);
}

// Callers get the live list itself. Despawn erases from it, so a loop that despawns drops must
// walk a copy.
std::vector<engine::Handle<ClientDropObject>>& ClientDropObject::sAliveClientDropObjects() {
    static std::vector<engine::Handle<ClientDropObject>> alive;
    return alive;
}

void ClientDropObject::ProjectTracer(const CreaturePtr& soptr, const engine::Transform& transform,
                                     const std::vector<std::int32_t>& EffectMovement, int effectID,
                                     int hitEffectID) {
    const engine::Handle<Creature> target = soptr.Object();
    const engine::Handle<GameEffectMgr> effects = GameEffectMgr::Instance();
    if (!soptr.IsVaild() || !target || !effects) {
        return;
    }
    const engine::Vector3 from = transform.Position();
    const engine::Vector3 to = target->GetPosition3D();
    if (glm::distance(from, to) < OptionInterface::DropObject_min_proj_dist) {
        return;
    }
    // The effect is created at the start point with the destroy event, so it is removed at the end
    // of its life even if no movement can be made for it.
    const engine::Handle<EffectObject> flying = effects->PlayEffect(
        effectID, 0, from, 0, eParticleLifeEndEvent::eDestroy, {}, true, GameEffectMgr::Priority::eMid);
    if (!flying) {
        engine::LogError("No Effect Founded {0} In ClientDropObject", effectID);
        return;
    }
    const engine::Handle<GameEffects::EffectMoveBase> movement = GameEffects::EffectMoveCreator::Create(
        *flying, EffectMovement, from, to, MoveTargetOf(soptr), 0, 1, 0);
    if (!movement) {
        return;
    }
    // The callbacks may run long after this method has returned, so they capture the effect by its
    // weak pointer and the target by its creature pointer, not by plain handles to either.
    const GameEffects::EffectPtr life = flying->ThisWeakPtr();
    if (movement->HasCollisionEvent()) {
        movement->SetOnCollision([life, soptr, hitEffectID](engine::Vector3 at) {
            // The target may have gone during the flight; then no hit effect is shown for it.
            if (!soptr.IsVaild()) {
                return;
            }
            life.RequestSleep(false);
            const engine::Handle<GameEffectMgr> manager = GameEffectMgr::Instance();
            if (hitEffectID != 0 && manager) {
                manager->PlayEffect(hitEffectID, 0, at, 0, eParticleLifeEndEvent::eDestroy, {}, true,
                                    GameEffectMgr::Priority::eMid);
            }
        });
    }
    if (movement->HasTimeoutEvent()) {
        movement->SetOnTimeout([life](engine::Vector3) { life.RequestSleep(false); });
    }
    // Started last, so the collision and timeout callbacks are in place before the movement can
    // reach its end.
    movement->Run();
}

const ConfigData::dropobject_outfit_config* ClientDropObject::MoneyOutfit(std::int32_t kind) {
    // The server sends the kind; the one number whose negation does not fit names none.
    if (kind == std::numeric_limits<std::int32_t>::min()) {
        return nullptr;
    }
    // Kind 3, for example, is looked up as row -3.
    return ConfigData::CommonConfigModel::GetDropMoneyOutfitConfig(-kind);
}

void ClientDropObject::Spawn(std::int32_t type, std::int32_t count, const CreaturePtr& target, float x,
                             float z, std::int32_t itemId) {
    // Listed before anything else happens; Despawn takes the entry out again.
    sAliveClientDropObjects().push_back(this);
    ScatterDrop(OptionInterface::ClientDropObject_random_range, x, z);
    mTarget = target;
    engine::Transform& transform = GetTransform();
    transform.SetLocalRotation(
        engine::AngleAxis(static_cast<float>(engine::Random::Range(0, kFullCircle)), engine::kUp));
    float height = 0;
    // Without ground under the point, the drop lies at height 0 and keeps its upright, randomly
    // turned pose.
    if (const std::optional<engine::RaycastHit> hit =
            AStarPathFinder::GridMap::Instance().DetectGroundRaycastHit(x, z)) {
        height = hit->point.y;
        // The tilt is multiplied onto the rotation already set, so the random turn survives and
        // the drop leans with the slope.
        transform.SetRotation(engine::FromToRotation(transform.Up(), hit->normal) * transform.Rotation());
    }
    transform.SetPosition({x, height, z});

    int body = 0;
    if (itemId != 0) {
        // Both branches assign mConfig, so a drop reused from the pool does not show the row of
        // its previous life.
        mConfig = ConfigData::CommonConfigModel::GetDropOutfitConfig(itemId);
        body = mConfig ? engine::At(mConfig->effectID, 0) : 0;
    } else {
        mConfig = MoneyOutfit(type);
        // Money has two looks: with a row count of 100, 99 coins use the first effect and 100 use
        // the second.
        body = mConfig ? engine::At(mConfig->effectID, count >= mConfig->count ? 1 : 0) : 0;
    }
    if (body != 0) {
        mSOBody.PlayOnce(body, 0, 0, transform);
    }
    m_project = StartRoutine(DelayProject());
}

engine::Routine ClientDropObject::DelayProject() {
    co_await engine::Seconds(TraceDelay);
    // The lying body is put away before the tracer starts, so the two are not seen together.
    mSOBody.Sleep(GameEffectMgr::Root());
    if (mConfig && !mConfig->trace_effect.empty()) {
        // Reached only when the row names a trace effect; without one the drop just disappears
        // after its delay. A missing hit effect is passed as 0.
        ProjectTracer(mTarget, GetTransform(), DropObjectInterface::EffectMovement(),
                      mConfig->trace_effect[0], mConfig->hit_effect.empty() ? 0 : mConfig->hit_effect[0]);
    }
    Despawn();
}

void ClientDropObject::Despawn() {
    std::erase(sAliveClientDropObjects(), engine::Handle<ClientDropObject>(this));
    if (m_project) {
        m_project.Stop();
    }
    m_project = {};
    mSOBody.Forget();
    mTarget = {};
    // The base call comes last because it gives the object back to the pool; by then the timer,
    // the body and the target must already be let go.
    PooledAsset::Despawn();
}

}  // namespace GameLogic
