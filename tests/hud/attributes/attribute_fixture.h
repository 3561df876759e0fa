/*
 * Builds by hand the small world that the attribute tests share: an entity manager, creatures with
 * a pooled attribute record, and bare bars and labels. A test adds a creature, writes to its
 * record through RecordOf and points a listener at the creature's handle. That handle ties the
 * parts together, since the creature, its record and the manager's entry carry the same one.
 */
#pragma once

#include <string>

#include <gmock/gmock.h>

#include "config/models/player_avatar_model.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/actor_attr.h"
#include "net/attributes/entity_attr.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "support/game/resource_fixture.h"
#include "ui/widgets/bars/progressbar_base.h"

namespace CSGUI::testing_attributes {

/// An entity manager with creatures registered by hand, and the widgets that the listeners keep.
class AttributeFixture : public support::ResourceFixture {
protected:
    AttributeFixture() {
        manager = engine::Node::Create("EntityManager")->AddComponent<GameLogic::EntityManager>();
    }

    /// Registered under `handle` with an empty record of that type.
    engine::Handle<GameLogic::Creature> Add(std::int64_t handle, ConfigData::eEntityType type) {
        const engine::Handle<GameLogic::Creature> creature =
            engine::Node::Create("creature " + std::to_string(handle))->AddComponent<GameLogic::Creature>();
        creature->SetHandle(handle);
        engine::Shared<NetWorkUnit::actor_attr> record =
            PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
        record->set_handle(handle);
        record->set_type(static_cast<int>(type));
        creature->SetEntityAttr(record);
        // Registration comes last, so that whoever looks the handle up finds a creature that
        // already has its record.
        manager->AddEntity(handle, creature);
        return creature;
    }

    // Gives the creature's own record, not a copy, so a write here is what a listener hears. The
    // creature must already have a record.
    static NetWorkUnit::entity_attr& RecordOf(const engine::Handle<GameLogic::Creature>& creature) {
        return *creature->EntityAttr();
    }

    // A new bar reads -1 until a value is set.
    static engine::Handle<CSGUIProgressbarBase> Bar(const std::string& name) {
        const engine::Handle<engine::Node> node = engine::Node::Create(name);
        node->AddComponent<engine::RectTransform>();
        return node->AddComponent<CSGUIProgressbarBase>();
    }

    // The default text is a marker: a label that still reads "before" was never written to.
    static engine::Handle<engine::Text> Label(const std::string& name, std::string text = "before") {
        const engine::Handle<engine::Node> node = engine::Node::Create(name);
        node->AddComponent<engine::RectTransform>();
        const engine::Handle<engine::Text> label = node->AddComponent<engine::Text>();
        label->SetText(std::move(text));
        return label;
    }

    engine::Handle<GameLogic::EntityManager> manager;
};

}  // namespace CSGUI::testing_attributes
