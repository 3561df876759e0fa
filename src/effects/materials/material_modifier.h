#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "effects/states/state_effect_base.h"
#include "engine/base/handle.h"
#include "engine/math/color.h"
#include "engine/render/shading/property_block.h"

namespace ActorSystem {
class Actor;
class AttachmentSlot;
}  // namespace ActorSystem

namespace engine {
class Material;
class Shader;
}  // namespace engine

namespace GameEffects {

/// A timed shader change over every body material of a creature, in the shader slot: each material gets a
/// fade or dissolve shader, one of its values is driven over the duration, and the shaders it had come back
/// when the modifier stops. A restart after a body change starts again on the new parts.
class MaterialModifier : public StateEffectBase {
public:
    int slotID() const override { return SlotId(StateEffectSlotType::eShader); }
    bool needUpdate() const override { return true; }
    void OnStart(IStateEffectHost& creature) override;
    StateUpdateFlag OnUpdate() override;
    /// Gives the shaders back, then stops.
    void OnStop() override;

    /// Seconds.
    virtual void SetParams(float duration) { _duration = duration; }
    /// Gives every material that still exists its shader back, and forgets the materials.
    virtual void DOEnd();
    /// Prepares one body part's materials.
    void DOBegin(ActorSystem::AttachmentSlot& part);

protected:
    /// The shader the modifier switches to.
    virtual std::string_view ShaderName() const = 0;
    /// Whether the start prepares the parts even when the shader is missing, which then logs once a part.
    virtual bool BeginsWithoutShader() const { return false; }
    /// The warning for a missing renderer, with the part name and the index; null to skip it silently.
    virtual const char* MissingRendererWarning() const { return nullptr; }
    /// Whether a start sets the elapsed time back to 0.
    virtual bool StartsOver() const { return true; }
    virtual void PrepareMaterial(const engine::Shared<engine::Material>& material) = 0;
    /// The state at `t`, the fraction of the duration passed. eRunning has written the value already.
    virtual StateUpdateFlag Step(float t) = 0;
    /// Writes the driven value to every material, in order.
    void WriteFloat(engine::PropertyId propertyID, float value);
    /// The fade shader unless the material has an alpha of its own, and full alpha.
    void PrepareFade(const engine::Shared<engine::Material>& material);
    /// Reports and drops the materials that are gone; true when there were any.
    bool DropDiscarded();

    float _duration = 0;
    engine::Shared<engine::Shader> _thisShader;
    std::vector<engine::Shared<engine::Shader>> m_oldShader;
    std::vector<engine::Shared<engine::Material>> _materials;
    engine::Handle<ActorSystem::Actor> _actor;
    /// The alpha of materials that have one of their own and so keep their shader: it comes back too.
    std::vector<std::pair<engine::Shared<engine::Material>, float>> m_ownAlpha;
};

/// Shows the body over the duration; materials without "_Alpha" take the fade shader meanwhile.
class FadeInMaterialModifier : public MaterialModifier {
public:
    /// Also activates a model that is inactive.
    void OnStart(IStateEffectHost& creature) override;

protected:
    std::string_view ShaderName() const override;
    void PrepareMaterial(const engine::Shared<engine::Material>& material) override;
    StateUpdateFlag Step(float t) override;
};

/// Hides the body over the duration; the shaders come back when the slot stops it.
class FadeOutMaterialModifier : public MaterialModifier {
protected:
    std::string_view ShaderName() const override;
    const char* MissingRendererWarning() const override {
        return "BodyPart:{0} RendererArray index:{1} is null in in FadeOutMaterialModifier!";
    }
    void PrepareMaterial(const engine::Shared<engine::Material>& material) override;
    StateUpdateFlag Step(float t) override;
};

/// The older dissolve, which only a direct call reaches.
class DissolveMaterialModifier : public MaterialModifier {
protected:
    std::string_view ShaderName() const override;
    bool BeginsWithoutShader() const override { return true; }
    void PrepareMaterial(const engine::Shared<engine::Material>& material) override;
    StateUpdateFlag Step(float t) override;
};

/// The dissolve shader with its noise and a coloured edge.
class EdgeShaderModifier : public MaterialModifier {
public:
    /// Only gives the shaders back: the look stays flagged as running.
    void OnStop() override { DOEnd(); }

    engine::Color EdgeColor{1, 1, 1, 1};
    float EdgeWidth = 0.2f;

protected:
    std::string_view ShaderName() const override;
    bool StartsOver() const override { return false; }
    void PrepareEdge(engine::Material& material, float percent) const;
};

/// Dissolves the body away.
class DissolveShaderlModifier : public EdgeShaderModifier {
protected:
    bool BeginsWithoutShader() const override { return true; }
    void PrepareMaterial(const engine::Shared<engine::Material>& material) override {
        PrepareEdge(*material, 1);
    }
    StateUpdateFlag Step(float t) override;
};

/// Dissolves the body in.
class ReappearShaderlModifier : public EdgeShaderModifier {
protected:
    const char* MissingRendererWarning() const override {
        return "BodyPart:{0} RendererArray index:{1} is null in ReappearShaderlModifier!";
    }
    void PrepareMaterial(const engine::Shared<engine::Material>& material) override {
        PrepareEdge(*material, 0);
    }
    StateUpdateFlag Step(float t) override;
};

}  // namespace GameEffects
