/*
 * Sets up a still map object: place and facing from its record, an effect as its body, and a
 * billboard offset from that effect's bounds. InitProperty places it and InitVisible plays the
 * body, so the record must be set before both. Despawning destroys the effect along with the node.
 */
#include "creatures/objects/map_object.h"

#include "effects/effect_object.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/defines/entity_defines.h"
#include "net/attributes/entity_attr.h"

namespace GameLogic {

namespace {

using ConfigData::EntityDefines;

constexpr float kCentimetres = EntityDefines::CMETER_TO_METER;
constexpr std::size_t kBoundsCount = 5;

}  // namespace

REGISTER_CLASS(MapObject, Creature);

void MapObject::Describe(engine::Type<MapObject>& /*type*/) {}

engine::Vector3 MapObject::BillBoardPosition() const {
    return GetPosition3D() + mBillBoardOffset;
}

void MapObject::Relocate() {
    if (mEntityAttr) {
        _SetLocationXZ(static_cast<float>(mEntityAttr->x()) * kCentimetres,
                       static_cast<float>(mEntityAttr->y()) * kCentimetres);
    }
}

void MapObject::DespawnSelf(float delay) {
    // The body goes at once; only the node waits for the delay.
    mSOBody.Destroy();
    engine::DestroyAfter(engine::Handle<engine::Node>(GetNode()), delay);
}

void MapObject::DespawnSelfImmediate() {
    mSOBody.Destroy();
    engine::DestroyNow(engine::Handle<engine::Node>(GetNode()));
}

void MapObject::SetEntityAttr(engine::Shared<NetWorkUnit::entity_attr> record) {
    // The record is passed as a copy, so `record` is still valid for the cast below.
    Creature::SetEntityAttr(record);
    m_attribute = dynamic_cast<NetWorkUnit::monster_attr*>(record.get());
}

void MapObject::InitProperty() {
    SceneObject::InitProperty();
    if (mEntityAttr) {
        ChangeDir(mEntityAttr->dir(), false);
    }
    Relocate();
}

void MapObject::InitVisible() {
    if (mEntityAttr && mEntityAttr->body() != 0) {
        ShowBody();
    }
    // Every map object has its head display, a teleport point without a body too.
    SetupHUDDisplay(false);
}

// Needs a record, which InitVisible checks. An unnamed object returns early, leaving its collider
// and billboard offset untouched.
void MapObject::ShowBody() {
    // The effect may not play: the object then stands without a body, and its plate at the default height.
    const engine::Handle<GameEffects::EffectObject> body =
        mSOBody.PlayOnce(mEntityAttr->body(), EffectLODLevel(), 0, ThisTransform());
    const engine::OptionalText name = mEntityAttr->name();
    if (!name || name->empty()) {
        return;
    }
    float height = kNamePlateHeight;
    const std::vector<float>* bounds = body && body->mEffectInfo ? &body->mEffectInfo->Bounds : nullptr;
    // Bounds hold centre, radius and height in that order; a shorter list is ignored whole. With
    // {0, 100, 0, 50, 2} the centre is (0, 1, 0), the radius 0.5 and the height 2.
    if (bounds && bounds->size() >= kBoundsCount) {
        if (_mCharacterController) {
            _mCharacterController->SetCenter(engine::Vector3{(*bounds)[0], (*bounds)[1], (*bounds)[2]} *
                                             kCentimetres);
            _mCharacterController->SetRadius((*bounds)[3] * kCentimetres);
        }
        // The height is in metres already.
        height = (*bounds)[4];
    }
    // Half the height: 2 lifts the billboard 1 metre, the default 2.5 lifts it 1.25.
    mBillBoardOffset = {0, height * 0.5f, 0};
}

void MapObject::InitAIProperty() {
    _mCampValue = EntityDefines::Values().CampNeutralValue;
}

void MapObject::InitFinish() {
    Creature::InitFinish();
    SetEnabled(false);
}

}  // namespace GameLogic
