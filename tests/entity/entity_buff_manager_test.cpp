/*
 * Follows buff events from a creature to the listeners registered under its handle in the buff
 * hub. The listener turns each callback into a short text, so that order, repeats and silence can
 * all be compared as one list. Most tests call the hub directly; the last one changes buffs on a
 * creature and expects the same events. Listeners may be added before their creature exists and
 * then hear their init once it is registered.
 */
#include "entity/manager/entity_buff_manager.h"

#include <gmock/gmock.h>

#include "engine/scene/types/type.h"
#include "net/messages/wire_structs.h"
#include "support/game/table_builder.h"
#include "world_fixture.h"

namespace GameLogic::testing_world {

/// Notes what it hears; may run something while it hears of an added buff.
class HeardBuffs : public engine::Component, public EntityBuffManager::IEntityBuffEventListener {
public:
    static void Describe(engine::Type<HeardBuffs>& /*type*/) {}

    void OnInitBuff(const EntityBuffManager::BuffList* buffs) override {
        // A null list is noted as "init none", apart from "init 0" for a creature that has no
        // buffs.
        heard.push_back(buffs ? "init " + std::to_string(buffs->size()) : "init none");
    }
    void OnAddBuff(const EntityBuffManager::Buff& buff) override {
        heard.push_back("add " + std::to_string(buff.id));
        // Calling an empty std::function throws, hence the check. The event is noted first, so it
        // is on record even if the callback takes this listener off the hub.
        if (on_add) {
            on_add();
        }
    }
    void OnUpdateBuff(const EntityBuffManager::Buff& buff) override {
        heard.push_back("update " + std::to_string(buff.id));
    }
    void OnRemoveBuff(const EntityBuffManager::Buff& buff) override {
        heard.push_back("remove " + std::to_string(buff.id));
    }
    void OnClearBuff(bool entityRemoved) override { heard.push_back(entityRemoved ? "clear gone" : "clear"); }

    std::vector<std::string> heard;
    std::function<void()> on_add;
};

REGISTER_CLASS(HeardBuffs, engine::Component);

namespace {

using ConfigData::eEntityType;
using testing::ElementsAre;
using testing::IsEmpty;

class BuffHubTest : public WorldFixture {
protected:
    engine::Handle<HeardBuffs> Listener() { return engine::Node::Create("list")->AddComponent<HeardBuffs>(); }

    // Only the id is set, as that is all the listener notes.
    static NetWorkUnit::otherPlayerbufferStruct Buff(int id) {
        NetWorkUnit::otherPlayerbufferStruct buff;
        buff.id = id;
        return buff;
    }

    // Member initialisers run after the base constructor, so the hub is asked for once
    // WorldFixture has set up its world.
    engine::Handle<EntityBuffManager> hub = EntityBuffManager::Instance();
};

TEST_F(BuffHubTest, AListenerHearsTheBuffsOnceItsCreatureIsRegisteredAndTwiceWhenAddedTwice) {
    ASSERT_TRUE(hub);
    const engine::Handle<HeardBuffs> early = Listener();
    // Adding the same listener twice gives two entries, and each event is delivered once per
    // entry. Nothing is heard yet, because no creature has handle 5.
    hub->AddEntityBuffEventListener(5, early);
    hub->AddEntityBuffEventListener(5, early);
    EXPECT_THAT(early->heard, IsEmpty());

    const engine::Handle<WorldCreature> creature = Add(5, eEntityType::TYPE_MONSTER);
    EXPECT_THAT(early->heard, ElementsAre("init 0", "init 0"));

    early->heard.clear();
    hub->OnAddBuff(*creature, Buff(7));
    // Takes off one of the two entries. The add before it is heard twice, and the events after it
    // once.
    hub->RemoveEntityBuffEventListener(5, early);
    hub->OnUpdateBuff(*creature, Buff(7));
    hub->OnRemoveBuff(*creature, Buff(7));
    hub->OnClearBuff(5, true);
    EXPECT_THAT(early->heard, ElementsAre("add 7", "add 7", "update 7", "remove 7", "clear gone"));

    // One added for a registered creature hears at once.
    const engine::Handle<HeardBuffs> late = Listener();
    hub->AddEntityBuffEventListener(5, late);
    EXPECT_THAT(late->heard, ElementsAre("init 0"));
}

TEST_F(BuffHubTest, ARemovedCreaturesListenersAreDroppedSilentlyAndAListenerMayLeaveWhileItHears) {
    const engine::Handle<WorldCreature> creature = Add(5, eEntityType::TYPE_MONSTER);
    const engine::Handle<HeardBuffs> first = Listener();
    const engine::Handle<HeardBuffs> second = Listener();
    hub->AddEntityBuffEventListener(5, first);
    hub->AddEntityBuffEventListener(5, second);
    // Runs in the middle of a delivery, while second has not been told yet. A hub that walked its
    // live list would skip second or step on a removed entry.
    first->on_add = [&] {
        hub->RemoveEntityBuffEventListener(5, first);
        hub->RemoveEntityBuffEventListener(5, second);
    };
    hub->OnAddBuff(*creature, Buff(1));
    // The event went to the list as it stood; the next finds nobody.
    EXPECT_THAT(second->heard, ElementsAre("init 0", "add 1"));
    hub->OnAddBuff(*creature, Buff(2));
    EXPECT_THAT(first->heard, ElementsAre("init 0", "add 1"));

    // The creature is still registered, so coming back brings a second init. That is the last
    // thing second hears: the removal drops it without a clear event.
    hub->AddEntityBuffEventListener(5, second);
    manager->RemoveEntity(5, 0);
    EXPECT_THAT(hub->ListenersOf(5), IsEmpty());
    EXPECT_THAT(second->heard, ElementsAre("init 0", "add 1", "init 0"));
}

TEST_F(BuffHubTest, ACreaturesOwnBuffChangesReachTheHub) {
    support::WriteTable("buffconfig", R"([{"id": 7, "buffType": 3}])");
    const engine::Handle<WorldCreature> creature = Add(5, eEntityType::TYPE_MONSTER);
    const engine::Handle<HeardBuffs> listener = Listener();
    hub->AddEntityBuffEventListener(5, listener);
    // The buff handle 40 names this one buff on the creature, while id 7 names its row in the
    // table. The listener's texts show the id.
    auto buff = engine::MakeShared<NetWorkUnit::otherPlayerbufferStruct>();
    buff->buff_handle = 40;
    buff->id = 7;
    creature->AddBuffer(buff);
    // The same buff handle again is an update of the buff already there, not a second buff. One
    // removal by handle therefore ends it.
    creature->AddBuffer(buff);
    creature->RemoveBuffer(40);
    EXPECT_THAT(listener->heard, ElementsAre("init 0", "add 7", "update 7", "remove 7"));
}

}  // namespace
}  // namespace GameLogic::testing_world
