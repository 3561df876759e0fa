/*
 * Two flashes for a creature that is hit, written into the property blocks of its body renderers
 * and taken off when their time is up. Both walk the body attachments of the actor and then the
 * renderers of each. The colour flash uses shared static settings; the rim flash takes its own
 * from the model at each start and adds them to the material's rim values.
 */
#include "effects/states/state_effect_flash.h"

#include "actor/model/actor.h"
#include "actor/model/attachment_behavior.h"
#include "actor/model/attachment_slot.h"
#include "effects/states/state_effect_host.h"
#include "engine/base/time.h"
#include "engine/render/shading/material.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "graphics/shaders/shader_helper.h"

namespace GameEffects {
namespace {

using GameLogic::ShaderHelper;

// The rim flash of a model without settings of its own.
constexpr float kRimDuration = 0.3f;
constexpr float kRimPowerVariation = 0;
// Added to the material's value: a _RimWidth of 0.5 flashes at 0.83.
constexpr float kRimWidthVariation = 0.33f;
constexpr float kRimFlashValue = 0.3f;

// Calls nothing without a creature or an actor, so stopping a state that never started is allowed.
void ForEachBodyPart(IStateEffectHost* creature, const ActorSystem::FilterCallback& each) {
    if (ActorSystem::Actor* actor = creature ? creature->StateActor() : nullptr) {
        actor->FilterAttachment(ActorSystem::eRenderBody::eBody, each);
    }
}

/// Every renderer of the part that exists, by index, with its property block.
template <class F>
void ForEachRenderer(ActorSystem::AttachmentSlot& slot, F&& each) {
    const engine::Handle<ActorSystem::AttachmentBehavior> behavior = slot.attachmentBehavior();
    if (!behavior) {
        return;
    }
    // The renderer list is a copy, but the blocks are a reference: what a callback writes stays in
    // the behavior's own block. The loop ends at the shorter of the two lists.
    const std::vector<engine::Handle<engine::Renderer>> renderers = behavior->RendererArray;
    std::vector<engine::PropertyBlock>& blocks = behavior->GetMaterialPropertyBlock();
    for (std::size_t i = 0; i < renderers.size() && i < blocks.size(); ++i) {
        if (renderers[i]) {
            each(*renderers[i], blocks[i]);
        }
    }
}

/// Detaches every renderer's block, which drops whatever else it held too.
void UnFlash(ActorSystem::AttachmentSlot& slot) {
    ForEachRenderer(slot, [](engine::Renderer& renderer, engine::PropertyBlock& /*block*/) {
        // The renderer gets an empty block, while the behavior's stored one keeps its values until
        // a later flash overwrites them.
        renderer.SetProperties(engine::PropertyBlock());
    });
}

}  // namespace

REGISTER_CLASS(FlashRimParamContainer, engine::Component);

void FlashRimParamContainer::Describe(engine::Type<FlashRimParamContainer>& type) {
    type.Field("mFlashRimPowerVariation", &FlashRimParamContainer::mFlashRimPowerVariation)
        .Field("mFlashRimWidthVariation", &FlashRimParamContainer::mFlashRimWidthVariation)
        .Field("mFlashDuration", &FlashRimParamContainer::mFlashDuration)
        .Field("mFlashValue", &FlashRimParamContainer::mFlashValue);
}

// Colour flash.

void StateEffectFlashColor::OnStart(IStateEffectHost& creature) {
    StateEffectBase::OnStart(creature);
    // The same object serves one hit after another, so the time has to start over.
    Now = 0;
    ForEachBodyPart(mCreature, [this](ActorSystem::AttachmentSlot& slot) { FlashBegin(slot); });
}

void StateEffectFlashColor::FlashBegin(ActorSystem::AttachmentSlot& slot) {
    ForEachRenderer(slot, [](engine::Renderer& renderer, engine::PropertyBlock& block) {
        // Read once per start, so a new value shows from the next flash on, whereas Duration is
        // read at each update and also affects a flash under way.
        block.SetFloat(ShaderHelper::_Flash, FlashValue);
        renderer.SetProperties(block);
    });
}

void StateEffectFlashColor::FlashEnd(ActorSystem::AttachmentSlot& slot) {
    UnFlash(slot);
}

void StateEffectFlashColor::DOStop() {
    ForEachBodyPart(mCreature, [this](ActorSystem::AttachmentSlot& slot) { FlashEnd(slot); });
}

StateUpdateFlag StateEffectFlashColor::OnUpdate() {
    if (!mIsRunning) {
        return StateUpdateFlag::eDeleteSelf;
    }
    Now += engine::Time::Delta();
    // Strictly later than Duration: with 0.25 and frames of 0.1 s, the flash ends on the third
    // update, at 0.3.
    if (Now > Duration) {
        DOStop();
        return StateUpdateFlag::eFinish;
    }
    return StateUpdateFlag::eRunning;
}

void StateEffectFlashColor::OnStop() {
    // Covers a flash that is stopped before its time is up.
    DOStop();
    StateEffectBase::OnStop();
}

// Rim flash.

void StateEffectFlashRim::OnStart(IStateEffectHost& creature) {
    StateEffectBase::OnStart(creature);
    Now = 0;
    // Looked up at each start, since the model may differ from the last one. The values are
    // copied, so the updates do not need the component again.
    const engine::Handle<FlashRimParamContainer> settings =
        creature.HostTransform().GetNode().GetComponentInChildren<FlashRimParamContainer>();
    if (settings) {
        FlashDuration = settings->FlashDuration();
        FlashRimWidthVariation = settings->FlashRimWidthVariation();
        FlashRimPowerVariation = settings->FlashRimPowerVariation();
        FlashValue = settings->FlashValue();
    } else {
        // These differ from the component's own defaults: a component left untouched flashes with
        // 0.1, a model without one with 0.3.
        FlashDuration = kRimDuration;
        FlashRimPowerVariation = kRimPowerVariation;
        FlashRimWidthVariation = kRimWidthVariation;
        FlashValue = kRimFlashValue;
    }
    ForEachBodyPart(mCreature, [this](ActorSystem::AttachmentSlot& slot) { FlashBegin(slot); });
}

void StateEffectFlashRim::FlashBegin(ActorSystem::AttachmentSlot& slot) {
    ForEachRenderer(slot, [this](engine::Renderer& renderer, engine::PropertyBlock& block) {
        const engine::Shared<engine::Material> material = renderer.SharedMaterial();
        // A renderer lacking either rim property is passed over entirely and does not get _Flash
        // either. FlashEnd makes no such distinction and detaches its block as well.
        if (!material || !material->HasProperty(ShaderHelper::_RimWidth) ||
            !material->HasProperty(ShaderHelper::_RimPower)) {
            return;
        }
        // Computed from the material, not from the block, so repeated flashes do not widen the rim
        // further and further.
        block.SetFloat(ShaderHelper::_RimWidth,
                       material->GetFloat(ShaderHelper::_RimWidth) + FlashRimWidthVariation);
        block.SetFloat(ShaderHelper::_RimPower,
                       material->GetFloat(ShaderHelper::_RimPower) + FlashRimPowerVariation);
        block.SetFloat(ShaderHelper::_Flash, FlashValue);
        renderer.SetProperties(block);
    });
}

void StateEffectFlashRim::FlashEnd(ActorSystem::AttachmentSlot& slot) {
    UnFlash(slot);
}

void StateEffectFlashRim::DOStop() {
    ForEachBodyPart(mCreature, [this](ActorSystem::AttachmentSlot& slot) { FlashEnd(slot); });
}

StateUpdateFlag StateEffectFlashRim::OnUpdate() {
    if (!mIsRunning) {
        return StateUpdateFlag::eDeleteSelf;
    }
    Now += engine::Time::Delta();
    if (Now > FlashDuration) {
        // Un-flashes at once, without waiting for the slot to call OnStop.
        DOStop();
        return StateUpdateFlag::eDeleteSelf;
    }
    return StateUpdateFlag::eRunning;
}

void StateEffectFlashRim::OnStop() {
    DOStop();
    StateEffectBase::OnStop();
}

}  // namespace GameEffects
