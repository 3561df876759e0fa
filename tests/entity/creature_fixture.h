/*
 * Provides a creature that records calls instead of acting on them, and a fixture that pools it
 * and listens to its script callbacks. Spawn takes a creature from the pool and attaches a record;
 * RecordingTable writes the script options and returns a Lua table to pass to SetLuaTable.
 * Callbacks then append text to that table, and Heard returns the text and clears it. The kind
 * number ties the pool, the record and the options row together.
 */
#pragma once

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "entity/creature/creature.h"
#include "net/attributes/entity_attr.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "resources/keyed_pools/entity_pool.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"

namespace GameLogic::testing_creatures {

/// A creature kind of the tests: what the real kinds would do, it records.
class TestCreature : public Creature {
public:
    bool IsDead() const override { return dead; }
    // Copies the flag, so a creature has no AI state unless GiveAI was called first or the flag
    // was set by hand.
    void InitAIState() override { mHasAIState = give_ai; }
    void RemoveBodyPart(ActorSystem::eBodyParts part) override {
        removed_parts.push_back(static_cast<int>(part));
    }
    void SetFlowEnabled(bool flag) override { flow_enabled = flag; }
    void RefreshVisible() override { ++refreshes; }
    void ChangeBodyOnUpdateBuffer(const NetWorkUnit::otherPlayerbufferStruct& buff) override {
        // Additions and removals share one list, so their order can be checked: buff 7 put on and
        // taken off reads "+7", "-7".
        body_changes.push_back("+" + std::to_string(buff.id));
    }
    void ChangeBodyOnRemoveBuffer(const NetWorkUnit::otherPlayerbufferStruct& buff) override {
        body_changes.push_back("-" + std::to_string(buff.id));
    }

    /// As a kind with an AI machine sets itself up.
    void GiveAI() {
        // The flag has to be set before InitAIState, which copies it.
        give_ai = true;
        InitAIState();
    }
    engine::Handle<engine::CapsuleCollider> Capsule() const { return _mCharacterController; }
    // The ids WearHair takes are unsigned and cannot cancel out, so a sum of 0 means that all
    // three are clear. Other sums are ambiguous: 1 + 2 + 3 and 3 + 2 + 1 both give 6.
    int HairFaceHat() const { return mHairID + mFaceID + mHatID; }
    void WearHair(std::uint16_t hair, std::uint8_t face, std::uint8_t hat) {
        mHairID = hair;
        mFaceID = face;
        mHatID = hat;
    }

    bool dead = false;
    bool give_ai = false;
    bool flow_enabled = true;
    int refreshes = 0;
    std::vector<int> removed_parts;
    std::vector<std::string> body_changes;
};

class CreatureFixture : public support::GameFixture, public support::LuaSandbox {
protected:
    // The script options in RecordingTable spell this number out as "id": 1, so both must change
    // together.
    static constexpr int kKind = 1;

    /// Buffs 7 and 8 are of type 3, buff 9 of type 4; buff 5 has no row.
    CreatureFixture() {
        PoolSystem::EntityPool::RegisterKind<TestCreature>(kKind);
        support::WriteTable("buffconfig", R"([{"id": 7, "buffType": 3}, {"id": 8, "buffType": 3},
            {"id": 9, "buffType": 4}])");
    }

    /// From the pool, with a record of entity type `kKind`.
    engine::Handle<TestCreature> Spawn(engine::Vector3 position = {}) {
        const auto creature = PoolSystem::EntityPool::CreateEntity<TestCreature>(kKind);
        // The position is set before the record is attached, so InitWithAttr already finds the
        // creature in its place.
        creature->ThisTransform().SetPosition(position);
        creature->InitWithAttr(MakeRecord());
        return creature;
    }

    static engine::Shared<NetWorkUnit::monster_attr> MakeRecord() {
        auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
        record->set_type(kKind);
        // Each record gets the same id, so it cannot tell two spawned creatures apart.
        record->set_id(77);
        return record;
    }

    // The id selects the row of buffconfig, while the handle is the buff's own number; two buffs
    // may share an id and differ by handle.
    static engine::Shared<NetWorkUnit::otherPlayerbufferStruct> MakeBuff(std::int64_t handle, int id,
                                                                         std::vector<int> effect_types = {}) {
        auto buff = engine::MakeShared<NetWorkUnit::otherPlayerbufferStruct>();
        buff->buff_handle = handle;
        buff->id = id;
        buff->layer = 2;
        buff->reset_time = 1500;
        for (const int type : effect_types) {
            // Effect types are narrowed to 8 bits, so only 0 to 255 arrive unchanged; 256 would
            // become 0.
            buff->effects.push_back({.type = static_cast<std::uint8_t>(type)});
        }
        return buff;
    }

    /// A script table for entity type `kKind` that notes every callback the options bind: the removal,
    /// buff events, condition changes and entity events. Buffs of `reported_buff` reach it.
    lua::Table RecordingTable(int reported_buff = 0) {
        // The flags are counted from 0, so events 0, 2, 3 and 12 are on. Event 1, the attribute
        // change, stays off, and a test that needs it must switch it on and supply its callback.
        support::WriteTable("entityscriptoptions",
                            R"([{"id": 1, "events": [true, false, true, true, false, false, false, false,
                                 false, false, false, false, true], "buff_lua_should_care": [)" +
                                std::to_string(reported_buff) + "]}]");
        // Each callback adds one string, such as "2+" for condition 2 set or "event 0 3 -1". A
        // buff event ends with count and reset only if a count is passed. Handle and id go through
        // tostring because joining a nil with .. raises an error in Lua.
        return Eval<lua::Table>(R"({heard = {},
            OnRemove = function(self) self.heard[#self.heard + 1] = "remove" end,
            OnBuffEvent = function(self, kind, handle, id, count, reset)
                self.heard[#self.heard + 1] = "buff " .. kind .. " " .. tostring(handle) .. " " .. tostring(id)
                    .. (count and (" " .. count .. " " .. reset) or "") end,
            OnAbnormalChange = function(self, index, on) self.heard[#self.heard + 1] = index .. (on and "+" or "-") end,
            OnEntityEvent = function(self, id, a, b) self.heard[#self.heard + 1] = "event " .. id .. " " .. a .. " " .. b end})");
    }

    std::string Heard(const lua::Table& table) {
        SetGlobal("t", table);
        std::string text = Eval<std::string>("table.concat(t.heard, ', ')");
        // A new list replaces the old one, so the next call returns only later entries, or an
        // empty string if there are none. The callbacks look up self.heard each time and so write
        // to the new list.
        RunLua("t.heard = {}");
        return text;
    }

    // Member initialisers run before the constructor body, so the pool component exists by the
    // time the constructor registers the kind.
    engine::Handle<PoolSystem::EntityPool> m_pool =
        engine::Node::Create("pool")->AddComponent<PoolSystem::EntityPool>();
};

}  // namespace GameLogic::testing_creatures
