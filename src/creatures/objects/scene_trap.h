#pragma once

#include <cstdint>

#include "creatures/effect_body.h"
#include "engine/math/vector.h"
#include "entity/creature/creature.h"

namespace NetWorkUnit {
class monster_attr;
}

namespace SceneMap {
class PathInfomation;
}

namespace GameLogic {

/// A scene object whose body is an effect: seen by everybody or only by its owner and the owner's team, it
/// follows a configured ground path or walks on server orders, and takes no buffs. It is destroyed, never
/// pooled, when it despawns.
class SceneTrap : public Creature {
public:
    /// The record's move type that follows an object path.
    static constexpr std::int32_t kPathMoveType = 5;
    /// The behaviour of a walk on server orders.
    static constexpr int kServerMoveBehavior = 104;

    static void Describe(engine::Type<SceneTrap>& type);

    /// Null when the record is of another kind.
    NetWorkUnit::monster_attr* attribute() const { return m_attribute; }
    engine::Handle<GameEffects::EffectObject> Body() const { return mSOBody.Get(); }

    /// Positions in centimetres; `stx` and `sty` are not used. Starts the path `id` from (ctx, cty), `moved`
    /// centimetres along already.
    void RunPath(std::int32_t ctx, std::int32_t cty, std::int32_t stx, std::int32_t sty, std::int32_t id,
                 std::int32_t moved);
    /// Places the trap where `PathMoved` has brought it, and ends the path at its end.
    void CaculateMoved();
    /// Whether the main player may see the trap: by its owner, the owner's kind and team.
    bool _IsBodyVisible() const;

    engine::Collider* ThisCollider() const override { return nullptr; }
    void Relocate() override;
    void DespawnSelf(float delay) override;
    void DespawnSelfImmediate() override;
    void InitWithAttr(engine::Shared<NetWorkUnit::entity_attr> record) override;
    void InitProperty() override;
    void InitVisible() override;
    void InitFinish() override {}
    bool CommandServerWalk(engine::Vector3 pos, int animatorID, bool IsDirectional) override;
    void StopMoveCommand(bool restoreIdle) override;
    /// Lets the body fade where it stands; always true.
    bool CommandDead(float kick, bool dispear, std::int64_t killer) override;
    bool ServerMove(engine::Vector3 pos) override;
    /// Refused: -1.
    int AddBuffer(engine::Shared<NetWorkUnit::otherPlayerbufferStruct> buff) override;
    void RemoveBuffer(std::int64_t handle) override;

    std::int32_t PathID = 0;
    /// The path point that the trap heads for, from 1.
    std::int32_t PathIndex = 0;
    /// Metres.
    float PathMoved = 0;
    /// World x and z of the path's start, in metres; the points are offsets from it.
    engine::Vector2 PathStart{0, 0};
    /// Null once the path has ended, or when its id has none.
    engine::Shared<SceneMap::PathInfomation> Path;

protected:
    void FrameStep() override;

private:
    engine::Routine DelayHide(float time);
    void DestroyBody();

    NetWorkUnit::monster_attr* m_attribute = nullptr;
    EffectBody mSOBody;
};

}  // namespace GameLogic
