#pragma once

#include "creatures/effect_body.h"
#include "entity/creature/creature.h"

namespace NetWorkUnit {
class monster_attr;
}

namespace GameLogic {

/// A still object of the map whose body is an effect: a teleport point, a building or an effect object, with
/// its name plate above the effect's bounds. It is destroyed, never pooled, when it despawns.
class MapObject : public Creature {
public:
    /// Metres, when the effect gives no bounds.
    static constexpr float kNamePlateHeight = 2.5f;

    static void Describe(engine::Type<MapObject>& type);

    /// Null when the record is of another kind.
    NetWorkUnit::monster_attr* attribute() const { return m_attribute; }
    engine::Handle<GameEffects::EffectObject> Body() const { return mSOBody.Get(); }

    engine::Vector3 BillBoardPosition() const override;
    void Relocate() override;
    void DespawnSelf(float delay) override;
    void DespawnSelfImmediate() override;
    void SetEntityAttr(engine::Shared<NetWorkUnit::entity_attr> record) override;
    void InitProperty() override;
    void InitVisible() override;
    void InitAIProperty() override;
    void InitFinish() override;

private:
    /// The body effect and, for a named object, the plate's height from the effect's bounds.
    void ShowBody();

    NetWorkUnit::monster_attr* m_attribute = nullptr;
    EffectBody mSOBody;
};

}  // namespace GameLogic
