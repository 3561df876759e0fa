/*
 * Saves resource handles in an ObjectSaveModule and checks who gets to release them. A record is
 * passed either to a function registered for its type or to the caller's callback, depending on a
 * flag, while clearing empties the register without calling those functions. The last test adds a
 * real effect manager, because clearing also stops the saved effects there.
 */
#include "entity/modules/object_save_module.h"

#include <gmock/gmock.h>

#include "effects/game_effect_mgr.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "support/game/game_fixture.h"

namespace GameLogic {
namespace {

/// Counts how often the manager ends it.
class CountedEffect : public GameEffects::EffectObject {
public:
    void DestroyEffect() override { ++stops; }

    int stops = 0;
};

REGISTER_CLASS(CountedEffect, GameEffects::EffectObject);

using Type = CREATURE_RES_TYPE;

// A release that answers true sets the handle to -1, and one that answers false negates it, so 42
// becomes -42 and the number can still be read. Without a delegate the handle is left as it was.
TEST(ResSaveData, ReleaseMarksTheHandleByTheAnswer) {
    ResSaveData released(42, Type::RES_PREFAB, ResHandleDelegate([](std::int64_t) { return true; }));
    released.RelaseRes();
    EXPECT_EQ(released.m_Handle, -1);
    ResSaveData kept(42, Type::RES_PREFAB, ResHandleDelegate([](std::int64_t) { return false; }));
    kept.RelaseRes();
    EXPECT_EQ(kept.m_Handle, -42);
    ResSaveData without(42, Type::RES_PREFAB, {});
    without.RelaseRes();
    EXPECT_EQ(without.m_Handle, 42);
}

class SaveModule : public testing::Test {
protected:
    // Returns the handles that reach the callback, in order. A record taken by a registered
    // function is missing from the result, which is how the tests tell the two ways apart.
    std::vector<std::int64_t> Handles(Type type, bool use_all) {
        std::vector<std::int64_t> seen;
        module.HandleResource(type, use_all, FindHandleResDelegte([&](const ResSaveData& data) {
                                  seen.push_back(data.m_Handle);
                              }));
        return seen;
    }

    ObjectSaveModule module;
};

TEST_F(SaveModule, RecordsKeepTheirFirstSaveAndTheirOrder) {
    module.SaveData(Type::RES_OTHER, 9, {});
    module.SaveData(Type::RES_OTHER, 3, {});
    // Handle 9 is already saved as RES_OTHER, so this second save is ignored: the record keeps its
    // type, and the list of prefabs holds only 5.
    module.SaveData(Type::RES_PREFAB, 9, {});
    module.SaveData(Type::RES_PREFAB, 5, {});
    EXPECT_EQ(module.SavedResources().At(9).m_ResType, Type::RES_OTHER);
    EXPECT_THAT(Handles(Type::RES_OTHER, false), testing::ElementsAre(9, 3));
    EXPECT_THAT(Handles(Type::RES_PREFAB, true), testing::ElementsAre(5));
}

TEST_F(SaveModule, RegisteredFunctionsTakeOverFromTheCallbackOnlyWhenAskedFor) {
    std::vector<std::int64_t> released;
    module.ResgisFuc(Type::RES_PREFAB, ResHandleDelegate([&](std::int64_t handle) {
                         released.push_back(handle);
                         return false;
                     }));
    // An empty function still counts as registered. Its records are then neither released nor
    // handed to the callback.
    module.ResgisFuc(Type::RES_OTHER, {});
    module.SaveData(Type::RES_PREFAB, 1, {});
    module.SaveData(Type::RES_OTHER, 2, {});

    EXPECT_TRUE(Handles(Type::RES_PREFAB, true).empty());
    EXPECT_THAT(released, testing::ElementsAre(1));
    // The same record is seen again here, since handling a record does not remove it, not even
    // after its function answered false.
    EXPECT_THAT(Handles(Type::RES_PREFAB, false), testing::ElementsAre(1));
    EXPECT_TRUE(Handles(Type::RES_OTHER, true).empty()) << "a registered empty function skips the record";
    EXPECT_THAT(Handles(Type::RES_UIEFFECT, true), testing::IsEmpty());
}

TEST_F(SaveModule, ClearingAndRecyclingEmptyTheRegisterButKeepTheFunctions) {
    int calls = 0;
    module.ResgisFuc(Type::RES_PREFAB, ResHandleDelegate([&](std::int64_t) { return ++calls > 0; }));
    for (const Type type : {Type::RES_UIEFFECT, Type::RES_PREFAB, Type::RES_OTHER}) {
        module.SaveData(type, static_cast<std::int64_t>(type) + 100, {});
    }
    module.ClearSaveObject();
    EXPECT_TRUE(module.SavedResources().IsEmpty());
    // The function for prefabs is not called by clearing. It survives both clearing and recycling,
    // as the single call at the end shows.
    EXPECT_EQ(calls, 0);

    module.SaveData(Type::RES_PREFAB, 7, {});
    module.OnRecycle();
    EXPECT_TRUE(module.SavedResources().IsEmpty());
    module.SaveData(Type::RES_PREFAB, 7, {});
    module.HandleResource(Type::RES_PREFAB, true, {});
    EXPECT_EQ(calls, 1);
}

class SavedEffects : public support::GameFixture {};

TEST_F(SavedEffects, ClearingStopsTheSavedEffectsByTheLowHalfOfTheirHandles) {
    const auto effects = engine::Node::Create("#GameEffectMgr")->AddComponent<GameEffects::GameEffectMgr>();
    const auto saved = effects->CreateEffect<CountedEffect>(1);
    const auto prefab = effects->CreateEffect<CountedEffect>(1);
    const auto unsaved = effects->CreateEffect<CountedEffect>(1);
    ObjectSaveModule module;
    // The upper 32 bits hold a 5 that is no part of the effect's handle. Clearing has to cut them
    // off, or the manager would find no effect to stop.
    module.SaveData(Type::RES_UIEFFECT, (std::int64_t{5} << 32) | saved->Handle(), {});
    // This number names a live effect as well, so only the record's type keeps that effect from
    // being stopped.
    module.SaveData(Type::RES_PREFAB, prefab->Handle(), {});
    module.ClearSaveObject();
    EXPECT_EQ(saved->stops, 1);
    EXPECT_EQ(prefab->stops, 0) << "only effects are stopped";
    EXPECT_EQ(unsaved->stops, 0);
    EXPECT_TRUE(module.SavedResources().IsEmpty());
    engine::DestroyNow(engine::Handle<engine::Node>(effects->GetNode()));
}

}  // namespace
}  // namespace GameLogic
