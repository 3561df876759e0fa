#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/base/delegate.h"
#include "engine/scene/component.h"
#include "entity/manager/entity_buff_manager.h"

namespace engine {
class RectTransform;
}

namespace ConfigData {
struct buffconfig;
}

namespace CSGUI {

/// A UI list of one entity's buffs, fed by the buff hub: one item per buff that has an icon. Idle while its
/// handle is 0; it leaves the hub when destroyed.
class CSGUIEntityBufferListenerBase : public engine::Component,
                                      public GameLogic::EntityBuffManager::IEntityBuffEventListener {
public:
    using Buff = GameLogic::EntityBuffManager::Buff;
    using BuffList = GameLogic::EntityBuffManager::BuffList;
    /// (buff_id, buff_time, buff_count); the lists call it with (0, 0, 0).
    using OnBuffClick = engine::Delegate<void(int buff_id, int buff_time, int buff_count)>;

    /// Follows the entity with this handle, 0 for none.
    virtual void SetTarget(std::int64_t handle, OnBuffClick click);
    /// Leaves the hub and forgets the click callback.
    virtual void Clear();

    std::int64_t m_handle = 0;
    OnBuffClick m_buffClick;

protected:
    void WillDestroy() override { Clear(); }

    /// The row of a buff that gets an item: none without a row or with icon 0.
    static const ConfigData::buffconfig* ShownConfig(const Buff& buff);
    /// A switched-on copy of the template under the grid root, at scale one and position zero.
    static engine::Handle<engine::Node> NewItem(const engine::Handle<engine::Node>& prefab,
                                                const engine::Handle<engine::Transform>& parent);
    /// The creature followed; none when it is not registered.
    engine::Handle<GameLogic::Creature> FollowedCreature() const;
    /// Clears the items, then adds one for each buff that the followed creature's record holds now.
    void ShowFollowedBuffs();
    /// An item for each buff of the list that has one.
    void AddBuffs(const BuffList& buffs);
    /// Tells the owner of the click callback, with a copy, so that it may retarget or destroy the list.
    void CallClick() const;

private:
    void Unregister();
};

/// A clickable icon per buff.
class ActiverBuffMinList : public CSGUIEntityBufferListenerBase {
public:
    static void Describe(engine::Type<ActiverBuffMinList>& type);

    /// Nothing for the handle already followed, whatever the callback.
    void SetTarget(std::int64_t handle, OnBuffClick click) override;

    void OnInitBuff(const BuffList* /*buffs*/) override {}
    void OnAddBuff(const Buff& buff) override;
    void OnUpdateBuff(const Buff& /*buff*/) override {}
    void OnRemoveBuff(const Buff& buff) override;
    void OnClearBuff(bool isEntityRemoved) override;

    const std::map<std::int64_t, engine::Handle<engine::Node>>& Items() const { return m_BuffIteamDic; }

    engine::Handle<engine::Node> m_IteamPrefab;
    engine::Handle<engine::Transform> m_GridRoot;
    std::string Buff_IconPath = "icon_buff_";

private:
    void OnIconClick() { CallClick(); }

    std::map<std::int64_t, engine::Handle<engine::Node>> m_BuffIteamDic;
};

/// A row per buff with icon, name, layer count, description and the time left, counted down every frame.
/// The grid root grows by a row's height for each row.
class BuffItemShowList : public CSGUIEntityBufferListenerBase {
public:
    static constexpr float kRowHeight = 100;

    static void Describe(engine::Type<BuffItemShowList>& type);

    /// Nothing for the handle already followed, whatever the callback.
    void SetTarget(std::int64_t handle, OnBuffClick click) override;

    void OnInitBuff(const BuffList* buffs) override;
    void OnAddBuff(const Buff& buff) override;
    void OnUpdateBuff(const Buff& buff) override;
    /// Tells the click callback (0, 0, 0) when the last row goes.
    void OnRemoveBuff(const Buff& buff) override;
    void OnClearBuff(bool isEntityRemoved) override;

    void SetIteamData(engine::Node& row, const Buff& entry, const ConfigData::buffconfig& config) const;
    /// "HH:MM:SS" of the whole seconds, or "不限时" for a buff without a limit.
    static void SetIteamTime(engine::Node& row, float seconds);
    static std::string FormatRemainTime(float seconds);

    const std::map<std::int64_t, engine::Handle<engine::Node>>& Rows() const { return m_BuffIteamDic; }

    engine::Handle<engine::Node> m_IteamPrefab;
    engine::Handle<engine::RectTransform> m_GridRoot;
    std::string Buff_IconPath = "icon_buff_";

protected:
    void FrameStep() override;

private:
    void GrowGrid(float rows) const;
    void DestroyRow(const engine::Handle<engine::Node>& row) const;

    std::map<std::int64_t, engine::Handle<engine::Node>> m_BuffIteamDic;
    /// The hub's own entries, which change in place as the server updates them.
    std::map<std::int64_t, engine::Shared<const Buff>> m_BuffData;
};

}  // namespace CSGUI
