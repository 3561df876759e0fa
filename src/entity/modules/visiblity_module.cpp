/*
 * Switches a creature's renderers, shadow, model and HUD on and off, and replaces the shader on
 * its body parts. Each switch has a flag for the value in force and a lock; the public setters go
 * through Switch, which calls the matching Apply method only when the flag changes. The shader
 * side keeps the chosen config row in mRuntimeShader, so that it can be applied again later
 * without a lookup.
 */
#include "actor/model/actor.h"
#include "actor/model/attachment_slot.h"
#include "actor/model/forwarding.h"
#include "config/models/common_config_model.h"
#include "config/rows/looks/shader_rows.h"
#include "engine/base/log.h"
#include "engine/render/shading/material.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "entity/creature/creature.h"
#include "entity/creature/shadow_node.h"
#include "entity/modules/look_modules.h"
#include "graphics/shaders/shader_manager.h"
#include "resources/pools/attachment_pooled_asset.h"

namespace EntityModule {

namespace {

/// The one shape of all four switches. Without a lock argument a locked switch holds; with one the lock is
/// stored first and the value then applies whatever the lock was.
template <class Apply>
void Switch(bool& flag, const bool* locked, bool value, const Apply& apply) {
    // A request that is refused by the lock is not remembered: unlocking later does not bring it
    // back.
    if ((locked && *locked) || flag == value) {
        return;
    }
    // The flag changes before `apply` runs, so code reached from there already sees the new value
    // and a repeated request ends at the test above.
    flag = value;
    apply(value);
}

}  // namespace

VisiblityModule::VisiblityModule(GameLogic::Creature& creature) : mCreature(&creature) {}

void VisiblityModule::SetRendererEnable(bool value) {
    Switch(mIsRuntimeRendererEnable, &mRendererLock, value, [this](bool v) { ApplyRenderer(v); });
}

void VisiblityModule::SetRendererEnable(bool value, bool lock) {
    mRendererLock = lock;
    Switch(mIsRuntimeRendererEnable, nullptr, value, [this](bool v) { ApplyRenderer(v); });
}

void VisiblityModule::SetShadowEnable(bool value) {
    Switch(mIsRuntimeShadowEnable, &mShadowLock, value, [this](bool v) { ApplyShadow(v); });
}

void VisiblityModule::SetShadowEnable(bool value, bool lock) {
    mShadowLock = lock;
    Switch(mIsRuntimeShadowEnable, nullptr, value, [this](bool v) { ApplyShadow(v); });
}

void VisiblityModule::SetVisible(bool value) {
    Switch(mIsRuntimeVisible, &mVisibleLock, value, [this](bool v) { ApplyVisible(v); });
}

void VisiblityModule::SetVisible(bool value, bool lock) {
    // SetVisible(false, true) hides and locks; a plain SetVisible(true) then does nothing, while
    // SetVisible(true, false) unlocks and shows.
    mVisibleLock = lock;
    Switch(mIsRuntimeVisible, nullptr, value, [this](bool v) { ApplyVisible(v); });
}

void VisiblityModule::SetHUDEnable(bool value) {
    Switch(mIsRuntimeHUDEnable, &mHUDLock, value, [this](bool v) { ApplyHUD(v); });
}

void VisiblityModule::SetHUDEnable(bool value, bool lock) {
    mHUDLock = lock;
    Switch(mIsRuntimeHUDEnable, nullptr, value, [this](bool v) { ApplyHUD(v); });
}

void VisiblityModule::ApplyRenderer(bool value) {
    const engine::Node& root = mCreature->ModelRoot().GetNode();
    // Inactive nodes are included, so a part that is hidden now has the right renderer state when
    // it is shown again.
    for (const engine::Handle<engine::Renderer>& renderer :
         root.GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include)) {
        renderer->SetEnabled(value);
    }
}

void VisiblityModule::ApplyShadow(bool value) {
    // A creature may have no shadow node; the flag has changed all the same.
    if (const engine::Handle<GameLogic::ShadowNode> shadow = mCreature->ShadowNodeOf()) {
        shadow->GetNode().SetActive(value);
    }
}

void VisiblityModule::ApplyVisible(bool value) {
    mCreature->ModelRoot().GetNode().SetActive(value);
    // The model root is switched even without an actor; an actor is told as well.
    if (mCreature->hasActor()) {
        ActorSystem::ForwardTo(mCreature->actor(), &ActorSystem::Actor::SetVisible, value);
    }
}

void VisiblityModule::ApplyHUD(bool value) {
    if (mCreature->GetHudNode()) {
        mCreature->SetHUDVisible(value);
    }
}

void VisiblityModule::OnRecycle() {
    // The locks go first: SetVisible(true) below respects its lock and would leave a locked,
    // hidden creature hidden.
    mRendererLock = false;
    mVisibleLock = false;
    mHUDLock = false;
    mShadowLock = false;
    SetVisible(true);
    mIsRuntimeRendererEnable = true;
    mIsRuntimeHUDEnable = true;
    mIsRuntimeShadowEnable = true;
    mCreature->ResetCulled();
}

void VisiblityModule::InitRuntimeShader(const ConfigData::shaderconfig* row) {
    mRuntimeShader = row;
    // With no row, alpha support falls back to on, the same value that clearing the shader gives.
    SupportAlphaModifier = row ? row->supportAlphaModifier : true;
}

void VisiblityModule::ReplaceShader() {
    // Uses the kept row, so it can follow InitRuntimeShader, which stores a row without touching a
    // material.
    if (mRuntimeShader) {
        ApplyShader(*mRuntimeShader);
    }
}

void VisiblityModule::ReplaceShader(const engine::OptionalText& shader_id) {
    // No id means back to the original look: the row is forgotten, and body parts with a pooled
    // asset component are restored through it.
    if (engine::IsNoneOrEmpty(shader_id)) {
        mRuntimeShader = nullptr;
        SupportAlphaModifier = true;
        mCreature->actor()->FilterAttachment(
            ActorSystem::eRenderBody::eBody, [](ActorSystem::AttachmentSlot& slot) {
                if (const engine::Handle<engine::Node> part = slot.gameObject()) {
                    if (const auto pooled = part->GetComponent<PoolSystem::AttachmentPooledAsset>()) {
                        pooled->Restore();
                    }
                }
            });
        return;
    }
    const ConfigData::shaderconfig* row = ConfigData::CommonConfigModel::GetShader(*shader_id);
    // An unknown id leaves the kept row, the alpha flag and the materials as they were.
    if (!row) {
        engine::LogWarning("unable to find shader config {0}", *shader_id);
        return;
    }
    mRuntimeShader = row;
    SupportAlphaModifier = row->supportAlphaModifier;
    ApplyShader(*row);
}

void VisiblityModule::ApplyShader(const ConfigData::shaderconfig& row) {
    // A row without a shader name changes no material, its colors and floats included.
    if (row.name.empty()) {
        return;
    }
    const engine::Shared<engine::Shader> shader = GameLogic::ShaderManager::Find(row.name);
    // The row has been kept by now, so a later ReplaceShader() looks for the shader again.
    if (!shader) {
        engine::LogWarning("unable to find shader {0}", row.name);
        return;
    }
    // Materials are gathered first and changed once the walk over the attachments is over.
    std::vector<engine::Shared<engine::Material>> materials;
    mCreature->actor()->FilterAttachment(
        ActorSystem::eRenderBody::eBody, [&materials](ActorSystem::AttachmentSlot& slot) {
            const engine::Handle<engine::Node> part = slot.gameObject();
            if (!part) {
                return;
            }
            for (const engine::Handle<engine::Renderer>& renderer :
                 part->GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include)) {
                materials.push_back(renderer->OwnMaterial());
            }
        });
    for (const engine::Shared<engine::Material>& material : materials) {
        // The shader goes on first, and the row's colors and floats are then written to the
        // material that uses it.
        material->SetShader(shader);
        for (const ConfigData::shaderconfig_color& color : row.colors) {
            material->SetColor(color.hash, color.color);
        }
        for (const ConfigData::shaderconfig_floats& value : row.floats) {
            material->SetFloat(value.hash, value.value);
        }
    }
}

}  // namespace EntityModule
