/*
 * Places, moves and shows a scene object whose visible body is a played effect. InitWithAttr binds
 * the record that the later steps read, InitProperty then either starts a path or puts the trap at
 * the recorded position, and InitVisible decides whether the body is played and whether it is
 * hidden again. From then on FrameStep drives the trap, along its path while one is running and
 * through its commands otherwise. Positions, distances and speeds are centimetres in the record
 * and metres in the scene, so they are scaled wherever they cross over.
 */
#include "creatures/objects/scene_trap.h"

#include <algorithm>

#include "config/models/common_config_model.h"
#include "control/commands/any_command_move.h"
#include "creatures/players/player_avatar.h"
#include "effects/effect_object.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/actor_attr.h"
#include "net/attributes/entity_attr.h"
#include "scene/routes/path_infomation.h"

namespace GameLogic {

namespace {

using ConfigData::eEntityType;
using ConfigData::EntityDefines;

constexpr float kCentimetres = EntityDefines::CMETER_TO_METER;
constexpr int kFullCircle = 360;
/// The trap's record AI states: one that hides what the player may not see, and one that never shows it.
constexpr std::int32_t kHideWhenUnseen = 1;
constexpr std::int32_t kShowOnlyWhenSeen = 2;
constexpr int kServerMovePriority = 1;

/// The team of a player's record; 0 for none.
std::uint32_t TeamOf(const SceneObject& player) {
    // The cast gives null both for a player without a record and for a record of another kind, and
    // either case counts as no team.
    const auto* record = dynamic_cast<const NetWorkUnit::actor_attr*>(player.EntityAttr().get());
    return record ? record->teamId() : 0;
}

}  // namespace

REGISTER_CLASS(SceneTrap, Creature);

// Scripts can write these progress fields, so CaculateMoved does not rely on PathIndex being at
// least 1.
void SceneTrap::Describe(engine::Type<SceneTrap>& type) {
    type.Field("PathID", &SceneTrap::PathID, engine::Scripted())
        .Field("PathIndex", &SceneTrap::PathIndex, engine::Scripted())
        .Field("PathMoved", &SceneTrap::PathMoved, engine::Scripted());
}

// Without a record the trap stays where it is. The speed set here is also what FrameStep uses
// along a path, so it has to be in metres like PathMoved.
void SceneTrap::Relocate() {
    if (!mEntityAttr) {
        return;
    }
    _SetLocationXZ(static_cast<float>(mEntityAttr->x()) * kCentimetres,
                   static_cast<float>(mEntityAttr->y()) * kCentimetres);
    // A record of another kind carries no speed here, and the current one is kept.
    if (m_attribute) {
        SetMoveSpeed(static_cast<float>(m_attribute->moveSpeed()) * kCentimetres);
    }
}

void SceneTrap::DestroyBody() {
    mSOBody.Destroy();
}

// The body goes at once and only the node waits, so nothing of the effect is seen during the
// delay.
void SceneTrap::DespawnSelf(float delay) {
    DestroyBody();
    engine::DestroyAfter(engine::Handle<engine::Node>(GetNode()), delay);
}

void SceneTrap::DespawnSelfImmediate() {
    DestroyBody();
    engine::DestroyNow(engine::Handle<engine::Node>(GetNode()));
}

void SceneTrap::InitWithAttr(engine::Shared<NetWorkUnit::entity_attr> record) {
    SetEntityAttr(record);
    // A plain pointer into the same record, without ownership. It has to be set together with the
    // record, or it would go on pointing into the previous one.
    m_attribute = dynamic_cast<NetWorkUnit::monster_attr*>(record.get());
}

void SceneTrap::InitProperty() {
    SceneObject::InitProperty();
    if (m_attribute && m_attribute->movetype() == kPathMoveType) {
        PathID = static_cast<std::int32_t>(m_attribute->npc_func());
        // For this move type the title holds the centimetres already travelled. At 0 no path is
        // started: PathID is set, but Path stays as it was and the trap is placed by Relocate
        // below.
        if (m_attribute->title() != 0) {
            RunPath(m_attribute->x(), m_attribute->y(), m_attribute->tx(), m_attribute->ty(), PathID,
                    static_cast<std::int32_t>(m_attribute->title()));
            // RunPath has already called Relocate, so the call below is not needed.
            return;
        }
    }
    Relocate();
}

void SceneTrap::RunPath(std::int32_t ctx, std::int32_t cty, std::int32_t /*stx*/, std::int32_t /*sty*/,
                        std::int32_t id, std::int32_t moved) {
    // The start goes into the record first because Relocate takes the position from there; the
    // other way round the trap would be placed at its old coordinates.
    if (mEntityAttr) {
        mEntityAttr->set_x(ctx);
        mEntityAttr->set_y(cty);
    }
    Relocate();
    // With ctx 500, cty 300 and moved 250 the path starts at (5, 3) with 2.5 metres behind it. The
    // trap still stands at the start after this call; the next FrameStep puts it further along.
    PathStart = {static_cast<float>(ctx) * kCentimetres, static_cast<float>(cty) * kCentimetres};
    PathID = id;
    PathMoved = static_cast<float>(moved) * kCentimetres;
    Path = ConfigData::CommonConfigModel::GetPath(id);
    // Each stretch runs from point PathIndex - 1 to point PathIndex, so the first one ends at
    // point 1.
    PathIndex = 1;
}

// Turns the distance moved into a fraction of the whole path, finds the stretch whose weights
// enclose it and interpolates between its two points. With a distance of 20 and 5 moved, t is
// 0.25; between weights 0 and 0.5 that is halfway along the stretch.
void SceneTrap::CaculateMoved() {
    // A distance of 0 would make the division below meaningless.
    if (!Path || Path->points.empty() || Path->distance <= 0) {
        return;
    }
    const std::vector<SceneMap::PathPoint>& points = Path->points;
    const float t = PathMoved / Path->distance;
    if (t >= 1) {
        // The end is computed before Path is dropped, because `points` refers into it. With Path
        // null, FrameStep turns to the commands from the next frame on.
        const engine::Vector2 end = PathStart + points.back().position;
        _SetLocationXZ(end.x, end.y);
        Path = nullptr;
        return;
    }
    // The search resumes at the current stretch, as PathMoved grows from frame to frame. Code that
    // sets PathMoved back must set PathIndex back too, as RunPath does. The lower bound of 1 keeps
    // `next - 1` from wrapping below zero.
    const auto from = static_cast<std::size_t>(std::max(PathIndex, 1));
    for (std::size_t next = from; next < points.size(); ++next) {
        // A point whose weight equals t counts as reached, so the trap is then at the beginning of
        // the following stretch.
        if (points[next].weight <= t) {
            continue;
        }
        const SceneMap::PathPoint& previous = points[next - 1];
        const float span = points[next].weight - previous.weight;
        // Two points of equal weight have no length between them; 1 puts the trap on the later one
        // instead of dividing by zero.
        const float local = span > 0 ? (t - previous.weight) / span : 1;
        const engine::Vector2 at =
            PathStart + previous.position + (points[next].position - previous.position) * local;
        _SetLocationXZ(at.x, at.y);
        PathIndex = static_cast<std::int32_t>(next);
        return;
    }
}

void SceneTrap::FrameStep() {
    // A path in progress is all the trap does in a frame; otherwise its commands, and no other creature work.
    if (Path && Path->points.size() > 1 && Path->distance > 0) {
        PathMoved += engine::Time::Delta() * MoveSpeed();
        CaculateMoved();
        return;
    }
    if (!mCommandLayers.empty()) {
        OnCommandUpdate();
    }
}

// The cases run from the cheapest to the dearest: no owner, no main player, the main player as
// owner, and only then a search for the owner among the entities. An owner that cannot be found
// hides the trap.
bool SceneTrap::_IsBodyVisible() const {
    const std::int64_t owner = mEntityAttr ? mEntityAttr->owner() : 0;
    if (owner <= 0) {
        return true;
    }
    const engine::Handle<PlayerAvatar> player = PlayerAvatar::Current();
    if (!player) {
        return false;
    }
    if (player->Handle() == owner) {
        return true;
    }
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    engine::Handle<Creature> keeper;
    if (!manager || !manager->FindEntity(owner, keeper) || !keeper) {
        return false;
    }
    if (keeper->EntityType() == eEntityType::TYPE_PLAYER_PET) {
        return true;
    }
    if (keeper->EntityType() != eEntityType::TYPE_OTHER_PLAYER) {
        return false;
    }
    const std::uint32_t team = TeamOf(*player);
    // Two players without a team both have 0, which must not make them team mates.
    return team != 0 && team == TeamOf(*keeper);
}

// The two AI states differ for a trap that the player may not see: with kShowOnlyWhenSeen no body
// is played at all, with kHideWhenUnseen it is played and put to sleep after a delay. In other
// states the body is shown whatever _IsBodyVisible says.
void SceneTrap::InitVisible() {
    if (!mEntityAttr) {
        return;
    }
    const std::int32_t ai_state = mEntityAttr->entity_ai_state();
    const bool visible = _IsBodyVisible();
    if (ai_state == kShowOnlyWhenSeen && !visible) {
        return;
    }
    const float hide_delay =
        ai_state == kHideWhenUnseen && !visible ? EntityDefines::Values().SceneTrapHideDelay : 0;
    if (mEntityAttr->body() != 0) {
        // The effect may not play: the trap then stands without a body.
        const engine::Handle<GameEffects::EffectObject> body =
            mSOBody.Play(mEntityAttr->body(), EffectLODLevel(), GetNode().Layer(), ThisTransform());
        if (body && body->mEffectInfo && body->mEffectInfo->disableRotation) {
            SupportDIR = false;
            // The trap's own facing: the record keeps the direction as the server sent it.
            if (_mDir < 0) {
                // For example -90 becomes 270; one turn is enough for angles from -360 to -1.
                _mDir += kFullCircle;
            }
        } else {
            SupportDIR = true;
        }
    }
    // The direction is applied after the body has been played, because SupportDIR is settled only
    // then.
    ChangeDir(mEntityAttr->dir(), false);
    if (hide_delay > 0) {
        StartRoutine(DelayHide(hide_delay));
    }
}

// The body is put to sleep, not destroyed; the trap itself stays in the scene and goes on moving.
engine::Routine SceneTrap::DelayHide(float time) {
    co_await engine::Seconds(time);
    mSOBody.Sleep();
}

bool SceneTrap::CommandServerWalk(engine::Vector3 pos, int /*animatorID*/, bool /*IsDirectional*/) {
    return ServerMove(pos);
}

void SceneTrap::StopMoveCommand(bool /*restoreIdle*/) {
    // Stops whatever runs on the move layer and on the layers above it, not just walks. Lower
    // layers go on.
    for (int layer = kMoveCommandLayer; layer < CommandLayerCount(); ++layer) {
        StopCommand(layer, nullptr);
    }
}

bool SceneTrap::CommandDead(float /*kick*/, bool /*dispear*/, std::int64_t /*killer*/) {
    // A trap at the top of the scene has no parent to hand over. The node is left alone in both
    // cases; removing it is up to DespawnSelf.
    if (const engine::Handle<engine::Transform> parent = ThisTransform().Parent()) {
        mSOBody.Sleep(*parent);
    } else {
        mSOBody.Sleep();
    }
    return true;
}

bool SceneTrap::ServerMove(engine::Vector3 pos) {
    const engine::Shared<AnyCommandMove> move = AnyCommandMove::Create();
    // The layers have to exist before the command runs. Layers count from 0, so a command on layer
    // 2 needs 3 of them.
    CreateMainActionManagerInRuntime(move->CommandLayer() + 1);
    move->Init(*this, kServerMoveBehavior, kServerMovePriority, pos, 0, -1);
    RunCommand(move);
    return true;
}

int SceneTrap::AddBuffer(engine::Shared<NetWorkUnit::otherPlayerbufferStruct> /*buff*/) {
    engine::LogWarning("unable to add buff to obj");
    return -1;
}

void SceneTrap::RemoveBuffer(std::int64_t /*handle*/) {
    engine::LogWarning("unable to remove buff to obj");
}

}  // namespace GameLogic
