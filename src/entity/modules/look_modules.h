#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/text/text.h"
#include "entity/modules/entity_module.h"

/// A creature's look modules. Their members live in halo_rune_modules.cpp, queue_load_module.cpp and
/// visiblity_module.cpp.

namespace ConfigData {
struct buffconfig;
struct shaderconfig;
}  // namespace ConfigData

namespace GameLogic {
class Creature;
}

namespace EntityModule {

/// The client buffs that draw a creature's halo (outfit slot -2, table `haloconfig`).
class HaloModule : public IEntityModule {
public:
    explicit HaloModule(GameLogic::Creature& creature);

    /// Nothing while the halo slot is hidden; 0 only clears.
    void SetHalo(std::int32_t haloId);
    void ClearHalo();
    void OnRecycle() override { ClearHalo(); }

    std::vector<std::int64_t> haloHandles;

private:
    engine::Handle<GameLogic::Creature> mCreature;
};

/// The twin of the halo for the rune (outfit slot -3, table `runeconfig`).
class RuneModule : public IEntityModule {
public:
    explicit RuneModule(GameLogic::Creature& creature);

    void SetRune(std::int32_t runeId);
    void ClearRune();
    void OnRecycle() override { ClearRune(); }

    std::vector<std::int64_t> runeHandles;

private:
    engine::Handle<GameLogic::Creature> mCreature;
};

/// One buff that waits for the creature's model.
struct QueueLoadBuff {
    const ConfigData::buffconfig* buff = nullptr;
    bool replace = false;
    std::int64_t buff_handle = 0;
};

/// Buffs that wait for the creature's model, started in the order added.
class QueueLoadModule : public IEntityModule {
public:
    void AddQueueBuffer(std::int64_t handle, const ConfigData::buffconfig& buff, bool replace);
    /// The first with that handle.
    void RemoveQueueBuffer(std::int64_t handle);
    /// Flushes the model's waiting loads, starts the buffs on the creature's state effects, and empties the
    /// queue.
    void Restore(GameLogic::Creature& creature);
    void OnRecycle() override { mQueueBuffer.clear(); }

    std::vector<QueueLoadBuff> mQueueBuffer;
};

/// A creature's four visibility switches (renderers, shadow, visibility, head-over display), each with a
/// lock, and the run-time shader that replaces its body's.
///
/// A set with one argument does nothing while the switch is locked; a set with a lock stores the lock first
/// and then applies the value whatever the lock was.
class VisiblityModule : public IEntityModule {
public:
    explicit VisiblityModule(GameLogic::Creature& creature);
    ~VisiblityModule() override = default;

    bool GetRendererEnable() const { return mIsRuntimeRendererEnable; }
    void SetRendererEnable(bool value);
    void SetRendererEnable(bool value, bool lock);
    bool GetShadowEnable() const { return mIsRuntimeShadowEnable; }
    void SetShadowEnable(bool value);
    void SetShadowEnable(bool value, bool lock);
    bool GetVisible() const { return mIsRuntimeVisible; }
    virtual void SetVisible(bool value);
    virtual void SetVisible(bool value, bool lock);
    bool GetHUDEnable() const { return mIsRuntimeHUDEnable; }
    void SetHUDEnable(bool value);
    void SetHUDEnable(bool value, bool lock);
    /// Unlocks, shows, marks the other switches on without applying them, and resets the culled state.
    void OnRecycle() override;

    /// None clears it and lets fades change the alpha.
    void InitRuntimeShader(const ConfigData::shaderconfig* row);
    const ConfigData::shaderconfig* RuntimeShader() const { return mRuntimeShader; }
    void SetRuntimeShader(const ConfigData::shaderconfig* row) { mRuntimeShader = row; }
    /// Applies the run-time shader, when there is one. Needs the creature's model.
    void ReplaceShader();
    /// No text or an empty one gives the body its own materials back. Needs the creature's model.
    void ReplaceShader(const engine::OptionalText& shader_id);

    std::int32_t EffectLODLevel = 3;
    /// Whether fades may change the creature's alpha.
    bool SupportAlphaModifier = true;

private:
    void ApplyRenderer(bool value);
    void ApplyShadow(bool value);
    void ApplyVisible(bool value);
    void ApplyHUD(bool value);
    void ApplyShader(const ConfigData::shaderconfig& row);

    bool mRendererLock = false;
    bool mVisibleLock = false;
    bool mHUDLock = false;
    bool mShadowLock = false;
    bool mIsRuntimeRendererEnable = true;
    bool mIsRuntimeVisible = true;
    bool mIsRuntimeHUDEnable = true;
    bool mIsRuntimeShadowEnable = true;
    const ConfigData::shaderconfig* mRuntimeShader = nullptr;
    engine::Handle<GameLogic::Creature> mCreature;
};

}  // namespace EntityModule
