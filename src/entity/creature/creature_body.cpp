/*
 * Dresses a creature: it swaps the body and the attached parts, sizes the capsule and the hit
 * volume from the body row, and chooses between two kinds of shadow. BodyMountInfo, keyed by body
 * part number, records what was last asked for, so a repeated request stops before it reaches the
 * actor. Weapon, hair and flag changes funnel through ChangeBodyPart, which hands part 0 to
 * RemoveBodyPart. SetupCharacterController ends in SetupShadow, which needs the mShadowScale that
 * was set just before.
 */
#include <span>

#include "actor/model/actor.h"
#include "actor/model/actor_model_builder.h"
#include "actor/model/forwarding.h"
#include "config/rows/looks/attachment.h"
#include "engine/base/enum_names.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "entity/creature/creature_base.h"
#include "entity/creature/shadow_node.h"
#include "entity/decorations/entity_static_prefabs.h"
#include "script/facades/option_interface.h"

namespace GameLogic {

using ActorSystem::ActorModelBuilder;
using ActorSystem::eBodyParts;

namespace {

constexpr int kBodyKey = static_cast<int>(eBodyParts::BODY);
/// The hat the guild flag puts on.
constexpr std::int32_t kFlagHatPart = 1001;
constexpr std::uint32_t kFlagBit = 1u << 22;

// A capsule's list: centre x, y, z, radius, height, and perhaps the axis.
constexpr std::size_t kBoundsValues = 5;
constexpr std::size_t kBoundsValuesWithAxis = 6;

}  // namespace

// The ID is recorded before the row is checked, so an unknown body is logged once and a repeat of
// it returns early. A creature with no record counts as wearing body 0.
void CreatureBase::ChangeBody(std::int32_t bodyID) {
    if (!m_hasActor) {
        return;
    }
    const int* recorded = BodyMountInfo.Find(kBodyKey);
    if ((recorded ? *recorded : 0) == bodyID) {
        return;
    }
    const ConfigData::charModelInfo* config = ActorModelBuilder::GetBodyConfig(bodyID);
    BodyMountInfo.Set(kBodyKey, bodyID);
    if (!config) {
        engine::LogError("unable to find body config {0}", bodyID);
        return;
    }
    m_actor->LoadMainAsset(*config, !IsVisible());
}

void CreatureBase::SetupCharacterController(std::int32_t bodyID) {
    const ConfigData::charModelInfo* config = ActorModelBuilder::GetBodyConfig(bodyID);
    if (!config) {
        engine::LogError("unable to find body config {0}", bodyID);
        return;
    }
    // A zero or negative scale in the row becomes 1, so that it cannot shrink the shadow node to
    // nothing or mirror it.
    mShadowScale = config->ShadowScale > 0 ? config->ShadowScale : 1;
    engine::CapsuleCollider* capsule = _mCharacterController.Get();
    if (capsule) {
        const std::span<const float> bounds = config->GetBounds();
        // A list too short to describe a capsule is as good as none.
        if (bounds.size() < kBoundsValues) {
            engine::LogError("unable to find body Bounds config {0}", bodyID);
            return;
        }
        capsule->SetCenter({bounds[0], bounds[1], bounds[2]});
        capsule->SetRadius(bounds[3]);
        capsule->SetHeight(bounds[4]);
        // A list of exactly six values carries an axis; with five the capsule keeps the direction
        // it has.
        if (bounds.size() == kBoundsValuesWithAxis) {
            const int axis = engine::Truncate(bounds[5]);
            if (axis >= 0 && axis <= static_cast<int>(engine::Axis::Z)) {
                capsule->SetDirection(static_cast<engine::Axis>(axis));
            } else {
                engine::LogWarning("body {0} gives the capsule axis {1}, which is none", bodyID, axis);
            }
        }
    }
    // Zero in the row means unset: the capsule's radius, just updated above, stands in for it.
    // With no capsule either, the old value stays.
    if (config->HitRadius != 0) {
        mHitMassRaduis = config->HitRadius;
    } else if (capsule) {
        mHitMassRaduis = capsule->Radius();
    }
    // The fallback is half the capsule's height, so a capsule 1.8 high puts the centre at 0.9.
    // Without a capsule the centre drops to 0 instead of keeping its old value.
    if (config->HitHeight != 0) {
        mHitMassCenter.y = config->HitHeight;
    } else {
        mHitMassCenter.y = capsule ? capsule->Height() * 0.5f : 0;
    }
    SetupShadow();
}

void CreatureBase::ChangeBodyPart(eBodyParts part, std::int32_t partID) {
    if (!m_hasActor) {
        return;
    }
    if (partID == 0) {
        RemoveBodyPart(part);
        return;
    }
    const int key = static_cast<int>(part);
    if (const int* recorded = BodyMountInfo.Find(key); recorded && *recorded == partID) {
        return;
    }
    // Recorded before the load is asked for, so the same part requested again ends at the test
    // above.
    BodyMountInfo.Set(key, partID);
    m_actor->LoadAttachment(part, partID, !IsVisible());
}

void CreatureBase::RemoveBodyPart(eBodyParts part) {
    if (!m_hasActor) {
        return;
    }
    // The result of Remove doubles as the test that the part was worn; with no record the actor is
    // left alone.
    if (!BodyMountInfo.Remove(static_cast<int>(part))) {
        return;
    }
    m_actor->RemoveAttachment(engine::EnumName(part));
}

void CreatureBase::HideBodyPart(bool hide, const std::string& key) {
    if (m_hasActor) {
        m_actor->HideAttchmentPoint(hide, key);
    }
}

void CreatureBase::HideWeapon(bool hide) {
    HideBodyPart(hide, ActorModelBuilder::GetPartName(eBodyParts::HP_LH));
    HideBodyPart(hide, ActorModelBuilder::GetPartName(eBodyParts::HP_RH));
}

// Weapon 0 clears both hands. Another ID is looked up under the HP_LH name, but the part it goes
// to is the one its row names, so it may end up elsewhere than HP_LH.
void CreatureBase::ChangeWeapon(std::int32_t new_value) {
    if (!m_hasActor) {
        return;
    }
    if (new_value == 0) {
        ChangeBodyPart(eBodyParts::HP_LH, 0);
        ChangeBodyPart(eBodyParts::HP_RH, 0);
        return;
    }
    const ConfigData::attachmentInfo* config =
        ActorModelBuilder::GetAttachmentConfig(ActorModelBuilder::GetPartName(eBodyParts::HP_LH), new_value);
    if (!config) {
        engine::LogWarning("unable to find weapon {0}", new_value);
        return;
    }
    ChangeBodyPart(ActorModelBuilder::GetPartEnum(config->GetHPName().value_or("")), new_value);
}

// Unpacks three numbers from one word: the low 16 bits are the hair, the next 8 the face and the
// top 8 the hat. 0x02030005 gives hair 5, face 3 and hat 2. Each is compared with its stored
// value, so an unchanged one costs nothing.
void CreatureBase::UpdateHair(std::uint32_t hairID) {
    if (!m_hasActor) {
        return;
    }
    const auto hair = static_cast<std::uint16_t>(hairID & 0xFFFFu);
    const auto face = static_cast<std::uint8_t>((hairID >> 16) & 0xFFu);
    const auto hat = static_cast<std::uint8_t>(hairID >> 24);
    if (hair != mHairID) {
        mHairID = hair;
        ChangeBodyPart(eBodyParts::HP_HAIR, hair);
    }
    if (face != mFaceID) {
        mFaceID = face;
        ActorSystem::ForwardTo(m_actor, &ActorSystem::Actor::ChangeFace, static_cast<int>(face));
    }
    if (hat != mHatID) {
        mHatID = hat;
    }
}

void CreatureBase::ChangeFlag(std::uint32_t newvalue) {
    // With bit 22 set, as in 0x00400000, part 1001 goes on; otherwise the 0 makes ChangeBodyPart
    // take the hat part off.
    ChangeBodyPart(eBodyParts::HP_HAT, (newvalue & kFlagBit) != 0 ? kFlagHatPart : 0);
}

void CreatureBase::ReSetupVisible() {
    SetupShadow();
}

// The two shadows exclude each other: with the option on the actor's own is enabled and the node
// goes, with it off the reverse. Calling it again is harmless, and a negative mShadowType leaves
// both as they are.
void CreatureBase::SetupShadow() {
    if (mShadowType < 0) {
        return;
    }
    if (OptionInterface::EnableEntityShadow) {
        if (m_hasActor) {
            ActorSystem::ForwardTo(m_actor, &ActorSystem::Actor::EnableShadow, true, false);
        }
        if (mShadowNode) {
            mShadowNode->Despawn();
            // Cleared so that turning the option off later creates a new node instead of using the
            // despawned one.
            mShadowNode = {};
        }
        return;
    }
    if (m_hasActor) {
        ActorSystem::ForwardTo(m_actor, &ActorSystem::Actor::DisableShadow);
    }
    if (!mShadowNode) {
        const engine::Handle<Framework::EntityStaticPrefabs> templates =
            Framework::EntityStaticPrefabs::Instance();
        mShadowNode = templates ? templates->CreateShadowNode(mShadowType) : nullptr;
        // With no node to be had, the member stays empty and the next call tries again.
        if (!mShadowNode) {
            return;
        }
        mShadowNode->SetupRoot(ThisTransform(), this);
    }
    engine::Node& node = mShadowNode->GetNode();
    if (!node.ActiveSelf()) {
        node.SetActive(true);
    }
    // Set on each pass, not just at creation, so a scale from a new body reaches a node that
    // already exists.
    mShadowNode->GetTransform().SetLocalScale({mShadowScale, mShadowScale, mShadowScale});
}

}  // namespace GameLogic
