/*
 * Decides whether a creature is shown and keeps its effects, mount and outfit in step with that.
 * SetVisible and the culling calls change the visibility module, then ask it for the outcome and
 * leave the follow-up work to OnBecameVisible or OnBecameInvisible. Culling acts at once or after
 * a fade, with mIsCulled and mDelayedHide as its state. The model reports changed parts through
 * OnBodyPartChanged and OnAttachmentChanged, which reapply shader, animation and looks. Modules
 * are made on first use, so code that merely asks a question tests the pointer instead of calling
 * the accessor.
 */
#include <algorithm>

#include "actor/model/actor.h"
#include "actor/model/actor_model_builder.h"
#include "actor/model/attachment_slot.h"
#include "creatures/players/player_avatar.h"
#include "engine/base/error.h"
#include "engine/physics/collider.h"
#include "engine/scene/frame/routine.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "entity/creature/creature.h"
#include "entity/creature/shadow_node.h"
#include "entity/manager/entity_manager.h"
#include "entity/modules/state_effect_module.h"

namespace GameLogic {

namespace {

using ActorSystem::eBodyParts;

// Outfit entries below the body parts.
constexpr int kOutfitFlow = -1;
constexpr int kOutfitHalo = -2;
constexpr int kOutfitRune = -3;

/// Seconds of the slow hide, which its fade-out spans.
constexpr float kCullFadeOut = 0.75f;
/// Seconds of the fade-in as the creature comes back into sight.
constexpr float kCullFadeIn = 0.5f;

engine::Handle<engine::Node> NodeOf(const engine::Handle<engine::Transform>& transform) {
    return transform ? engine::Handle<engine::Node>(&transform->GetNode()) : nullptr;
}

/// Whether the world's configuration plays the animation on after the skeleton under it changed.
bool RestoresAfterBodyChange(int animation) {
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    return manager && std::ranges::find(manager->RestoreAnimationWhenChangeBody, animation) !=
                          manager->RestoreAnimationWhenChangeBody.end();
}

}  // namespace

// Modules.

EntityModule::VisiblityModule& Creature::visiblityModule() {
    // The member owns the module while mEntityModules borrows a raw pointer, so a module is listed
    // once, when it is made. The other accessors keep the same rule.
    if (!mVisiblityModule) {
        mVisiblityModule = std::make_unique<EntityModule::VisiblityModule>(*this);
        mEntityModules.push_back(mVisiblityModule.get());
    }
    return *mVisiblityModule;
}

GameEffects::StateEffectManager& Creature::stateEffect() {
    if (!mStateEffect) {
        mStateEffect = std::make_unique<EntityModule::StateEffectModule>(*this);
        // The step list belongs to the creature and is handed over before any caller gets the
        // manager. WakeFrameStep is the manager's way back to the creature.
        mStateEffect->Manager().KeepStepsIn(mStateEffectSteps,
                                            engine::Action(this, &Creature::WakeFrameStep));
        mEntityModules.push_back(mStateEffect.get());
        mHasStateEffect = true;
    }
    return mStateEffect->Manager();
}

EntityModule::HaloModule& Creature::haloModule() {
    if (!mHaloModule) {
        mHaloModule = std::make_unique<EntityModule::HaloModule>(*this);
        mEntityModules.push_back(mHaloModule.get());
    }
    return *mHaloModule;
}

EntityModule::RuneModule& Creature::runeModule() {
    if (!mRuneModule) {
        mRuneModule = std::make_unique<EntityModule::RuneModule>(*this);
        mEntityModules.push_back(mRuneModule.get());
    }
    return *mRuneModule;
}

EntityModule::QueueLoadModule& Creature::queueLoadModule() {
    if (!mQueueLoadModule) {
        mQueueLoadModule = std::make_unique<EntityModule::QueueLoadModule>();
        mEntityModules.push_back(mQueueLoadModule.get());
    }
    return *mQueueLoadModule;
}

bool Creature::IsLoadingBody() const {
    return m_hasActor && m_actor && m_actor->IsLoadingBody();
}

void Creature::RestoreQueuedLooks() {
    if (!mQueueLoadModule || mQueueLoadModule->mQueueBuffer.empty()) {
        return;
    }
    // A hidden creature does not play its queued looks: when it shows again with its body ready,
    // OnBecameVisible rebuilds the effects from the start.
    if (IsVisible()) {
        mQueueLoadModule->Restore(*this);
    } else {
        mQueueLoadModule->OnRecycle();
    }
}

// Showing and hiding.

bool Creature::IsVisible() const {
    // Without a module nothing has hidden the creature yet, so it counts as visible, and asking
    // does not create one.
    return !mVisiblityModule || mVisiblityModule->GetVisible();
}

// The module's answer decides what follows, not the value asked for: SetVisible(true) on a culled
// creature can leave it hidden, and then OnBecameInvisible runs.
void Creature::SetVisible(bool value, bool withShadow, bool withHUD, bool deselect) {
    EntityModule::VisiblityModule& module = visiblityModule();
    // Read before the change, since OnBecameVisible does its work only on the step from hidden to
    // visible.
    const bool was_visible = module.GetVisible();
    module.SetVisible(value);
    if (withShadow) {
        module.SetShadowEnable(value);
    }
    if (withHUD) {
        module.SetHUDEnable(value);
    }
    if (module.GetVisible()) {
        OnBecameVisible(was_visible);
    } else {
        OnBecameInvisible(deselect);
    }
}

void Creature::OnBecameVisible(bool wasVisible) {
    if (wasVisible) {
        return;
    }
    if (m_hasActor && m_actor) {
        m_actor->FlushLoadQueue();
        // While the body is not ready the queue is left alone, and OnBodyPartChanged gets to it
        // later through RestoreQueuedLooks.
        if (m_actor->IsBodyReady()) {
            // Every buff's looks start again, those that waited for the body among them.
            if (mQueueLoadModule) {
                mQueueLoadModule->OnRecycle();
            }
            RebuildEffectState(true);
        }
    }
    if (IsMoving()) {
        Command::RunWalkAnimator(*this);
    }
    if (IsMounting() && m_hasActor && m_actor) {
        m_actor->Mount(mMountID, false);
    }
}

// Runs on every call that leaves the creature hidden, not just on the change, so its steps have to
// bear repeating.
void Creature::OnBecameInvisible(bool deselect) {
    if (deselect) {
        DeselectFromPlayerTarget();
    }
    StopAllBufferEffect();
    if (IsMounting() && m_hasActor && m_actor) {
        // The id stays: the mount comes back with the creature.
        m_actor->UnMount(true);
    }
}

// Unlike SetVisible, this calls neither OnBecameVisible nor OnBecameInvisible, so it does not stop
// effects or take the creature off its mount.
void Creature::SetRendererEnable(bool value, bool withShadow, bool withHUD, bool deselect) {
    EntityModule::VisiblityModule& module = visiblityModule();
    module.SetRendererEnable(value);
    if (withShadow) {
        module.SetShadowEnable(value);
    }
    if (withHUD) {
        module.SetHUDEnable(value);
    }
    if (!value && deselect) {
        DeselectFromPlayerTarget();
    }
}

bool Creature::GetRendererEnable() const {
    return !mVisiblityModule || mVisiblityModule->GetRendererEnable();
}

void Creature::SetShadowVisible(bool isVisible) {
    visiblityModule().SetShadowEnable(isVisible);
}

bool Creature::IsShadowNodeVisible() const {
    return mShadowNode && mShadowNode->GetNode().ActiveSelf();
}

// Switches the shadow's node directly, past the visibility module that SetShadowVisible goes
// through. Without a shadow node it does nothing.
void Creature::SetIsShadowNodeVisible(bool value) {
    if (mShadowNode) {
        mShadowNode->GetNode().SetActive(value);
    }
}

void Creature::SetSelectable(bool value) {
    if (_mCharacterController) {
        _mCharacterController->SetEnabled(value);
    }
}

void Creature::DeselectFromPlayerTarget() {
    const engine::Handle<PlayerAvatar> player = PlayerAvatar::Current();
    // The current and the preferred target are tested apart, since the creature may be either one,
    // both or neither.
    if (player && player->CurrentTarget() == this) {
        player->SetCurrentTarget(std::int64_t{0}, true);
    }
    if (player && player->GetPreferredTarget() == this) {
        player->SetPreferredTarget(nullptr);
    }
}

// Culling. Stealth outranks it, and a culled creature stays hidden whatever else asks to show it.

void Creature::SetIsCulled(bool value) {
    if (value == mIsCulled || IsStealth() || mDelayedHide) {
        return;
    }
    mIsCulled = value;
    DOSetUnCull(!value);
}

// mIsCulled changes at once, even if the hide itself comes later. Take SetCull(true, false, false)
// at 0 s, which plans the hide for 0.75 s: SetCull(false, false, false) at 0.25 s stops that
// routine and fades the creature in over 0.5 s. With blockByLastCull set, the second call would be
// ignored instead.
void Creature::SetCull(bool value, bool blockByLastCull, bool isImmediate) {
    if (value == mIsCulled || IsStealth() || (blockByLastCull && mDelayedHide)) {
        return;
    }
    mIsCulled = value;
    SetUnCull(!value, isImmediate);
}

bool Creature::SetUnCull(bool value, bool isImmediate) {
    // A pending hide is stopped whichever way the creature goes now, or it would later hide one
    // that has just been shown.
    if (mDelayedHide) {
        mDelayedHide.Stop();
        mDelayedHide = {};
    }
    if (value) {
        // Shown before the fade-in is asked for, because becoming visible may rebuild the whole
        // effect state.
        DOSetUnCull(true);
        stateEffect().EnableFadeIn(kCullFadeIn, true);
        return true;
    }
    if (isImmediate) {
        DOSetUnCull(false);
        return true;
    }
    // The fade-out needs a creature that is still shown, so the hide waits in a routine for the
    // same 0.75 seconds. Hiding first would run StopAllBufferEffect before the fade.
    stateEffect().EnableFadeOut(kCullFadeOut, true);
    if (GetNode().ActiveInHierarchy()) {
        mDelayedHide = StartRoutine(DelaySetUnCull(kCullFadeOut, false));
    }
    return true;
}

engine::Routine Creature::DelaySetUnCull(float waitTime, bool value) {
    co_await engine::Seconds(waitTime);
    // Emptied before the hide, so that the culling calls no longer find one pending. The routine
    // is about to end by itself and needs no Stop.
    mDelayedHide = {};
    DOSetUnCull(value);
}

// Here true means shown, the reverse of mIsCulled. Culling passes no deselect, so a culled
// creature can remain the player's target.
void Creature::DOSetUnCull(bool value) {
    EntityModule::VisiblityModule& module = visiblityModule();
    const bool was_visible = module.GetVisible();
    module.SetVisible(value, !value);
    if (module.GetVisible()) {
        OnBecameVisible(was_visible);
    } else {
        OnBecameInvisible(false);
    }
}

// Clears the flag and the pending hide only. The visibility module is not told, so this by itself
// does not show a creature that was already hidden.
void Creature::ResetCulled() {
    mIsCulled = false;
    if (mDelayedHide) {
        mDelayedHide.Stop();
        mDelayedHide = {};
    }
}

// Outfits and looks.

bool Creature::IsOutfitVisible(int index) const {
    return !m_invisbleOutfit || std::ranges::find(*m_invisbleOutfit, index) == m_invisbleOutfit->end();
}

// The new list replaces the old one. With {0, -1}, body part 0 comes off and the flow is switched
// off, while halo and rune are not touched; an entry such as -4 matches no branch and is ignored.
// Parts that were only in the old list are not put back by the loop.
void Creature::SetOutfitInVisible(std::optional<std::vector<int>> input, bool refresh) {
    // Stored before any part comes off, so that a ChangeBodyPart call made in the meantime is
    // already refused for the hidden parts.
    m_invisbleOutfit = std::move(input);
    bool flow_enabled = true;
    if (m_invisbleOutfit) {
        // A copy: taking a part off reaches the model, which may reach a script.
        const std::vector<int> entries = *m_invisbleOutfit;
        for (const int entry : entries) {
            if (entry >= 0 && entry < static_cast<int>(eBodyParts::MAX)) {
                RemoveBodyPart(static_cast<eBodyParts>(entry));
            } else if (entry == kOutfitFlow) {
                flow_enabled = false;
            } else if (entry == kOutfitHalo) {
                haloModule().ClearHalo();
            } else if (entry == kOutfitRune) {
                runeModule().ClearRune();
            }
        }
    }
    // Set on every call, so a list without -1, or no list, switches the flow on again.
    SetFlowEnabled(flow_enabled);
    if (refresh) {
        RefreshVisible();
    }
}

// A change to a hidden part is dropped and not remembered here, so it has to be asked for again
// once the part is visible.
void Creature::ChangeBodyPart(ActorSystem::eBodyParts part, std::int32_t partID) {
    if (IsOutfitVisible(static_cast<int>(part))) {
        CreatureBase::ChangeBodyPart(part, partID);
    }
}

void Creature::RemoveBodyPart(ActorSystem::eBodyParts part) {
    CreatureBase::RemoveBodyPart(part);
}

void Creature::ChangeBody(std::int32_t bodyID) {
    CreatureBase::ChangeBody(bodyID);
    SetupCharacterController(bodyID);
}

void Creature::ChangeHalo(int haloID) {
    haloModule().SetHalo(haloID);
}

void Creature::ChangeRune(int runeID) {
    runeModule().SetRune(runeID);
}

void Creature::ReplaceShader(const engine::OptionalText& shaderID) {
    visiblityModule().ReplaceShader(shaderID);
}

// Told by the model.

bool Creature::SlotRendersBody(int slot) const {
    if (!m_hasActor || !m_actor || slot < 0 || slot >= static_cast<int>(eBodyParts::MAX)) {
        return false;
    }
    const engine::Handle<ActorSystem::ActorModelBuilder> builder = m_actor->ModelBuilder();
    const ActorSystem::AttachmentSlot* loaded =
        builder ? builder->GetAttachment(static_cast<eBodyParts>(slot)) : nullptr;
    return loaded && loaded->IsRenderBody() == ActorSystem::eRenderBody::eBody;
}

void Creature::OnBodyPartChanged(int slot, bool changeSkeleton) {
    if (SlotRendersBody(slot)) {
        visiblityModule().ReplaceShader();
    }
    if (changeSkeleton && m_hasActor && m_actor) {
        // The first match wins: a current animation that the configuration restores, then a
        // default of at least 1, then walking, then idle. With default 5 and a current animation 7
        // that is not in the list, 5 plays even while a move command runs; with default 0 the same
        // creature walks.
        int animation = Command::cIdleAnimationID;
        const int current = CurrentAnimationID();
        if (RestoresAfterBodyChange(current)) {
            animation = current;
        } else if (DefaultAnimID() >= 1) {
            animation = DefaultAnimID();
        } else if (RunningMoveCommand() != nullptr) {
            animation = Command::cWalkAnimationID;
        }
        m_actor->SetAnimator(animation, false);
        // The attachment points are looked up again after the skeleton changed, and a missing one
        // leaves its node empty.
        mBillBoardNode = NodeOf(m_actor->GetAttachmentPoint("HP_TAG_BILLBOARD", false));
        mFloatingTextNode = NodeOf(m_actor->GetAttachmentPoint("HP_FLOATING_TEXT", false));
    }
    // Restoring looks may end this creature's life or start another, so the handle is taken first
    // and the effects are rebuilt only if the life is still the same.
    const CreaturePtr life = _mWeakPtr;
    RestoreQueuedLooks();
    if (IsSameLife(life)) {
        RebuildEffectState(false);
    }
}

void Creature::OnAttachmentChanged(int slot, bool /*changeSkeleton*/) {
    if (!SlotRendersBody(slot)) {
        return;
    }
    visiblityModule().ReplaceShader();
    // Tests the member instead of calling stateEffect(), which would create the module just to
    // restart an effect that cannot be there.
    if (mStateEffect) {
        mStateEffect->Manager().RestartEffect(GameEffects::SlotId(GameEffects::StateEffectSlotType::eShader),
                                              false);
    }
}

}  // namespace GameLogic
