/*
 * Drives SkillControl from both ends: it builds and sends skill requests, feeds in server answers,
 * and watches what reaches the wire, the script callbacks, the warnings and the floating texts.
 * The fixture writes the tables, registers a main player with four skills and adds targets by
 * handle, while SkillCaster notes casts and AI starts instead of performing them. Decisions go
 * through Use, which returns a positive number when a cast was made. Tests that count floating
 * texts must first build the camera and canvas with FloatingTexts. State such as the current
 * target and cooldown times carries over between steps, so the tests reset what the next step
 * depends on.
 */
#include "skills/skill_control.h"

#include <map>

#include <gmock/gmock.h>

#include "config/models/player_avatar_model.h"
#include "core/loop/game_frame.h"
#include "core/loop/global_event_type.h"
#include "core/loop/msg_dispatcher.h"
#include "core/text/language.h"
#include "creatures/players/player_avatar.h"
#include "engine/assets/kinds/text_asset.h"
#include "engine/base/time.h"
#include "engine/canvas/canvas.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/collider/actor_easy_collider_2d.h"
#include "entity/creature/creature.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_manager.h"
#include "entity/modules/combat_modules.h"
#include "hud/floating/hud_text_canvas.h"
#include "net/attributes/actor_attr.h"
#include "net/attributes/entity_attr.h"
#include "net/messages/message_io.h"
#include "net/messages/pet_messages.h"
#include "net/messages/skill_messages.h"
#include "net/net_work_service.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "skills/skill_interface.h"
#include "skills/skill_json_config.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/game/game_fixture.h"
#include "support/game/received_packet.h"
#include "support/game/table_builder.h"

namespace GameState {
namespace {

using GameLogic::CollideInfo;
using GameLogic::Creature;
using GameLogic::SkillInterface;
using testing::ElementsAre;

/// Casts what it is asked to and notes it; its AI machine starts a state only when told to.
class SkillCaster : public Creature {
public:
    void CreateHUD() override {}
    void DespawnSelf(float /*delay*/) override {}
    void DespawnSelfImmediate() override {}
    // Death is this flag alone: HP stays 1000 for a dead creature, so code that looked only at HP
    // would take it for a living one.
    bool IsDead() const override { return dead; }
    std::uint64_t HP() const override { return 1000; }
    std::uint32_t MP() const override { return 1000; }
    bool CommandSkill(int skillID, int /*skillLevel*/, bool /*isChainSkill*/, std::int64_t /*targetHandle*/,
                      float /*targetX*/, float /*targetZ*/) override {
        // The cast is noted and reported as successful without checking range, cost or cooldown,
        // so an entry in casts means that the caller had already decided to cast.
        casts.push_back(skillID);
        return true;
    }
    bool CommandServerSkill(int skillID, int /*skillLevel*/, std::int64_t /*targetHandle*/, float /*moveX*/,
                            float /*moveZ*/, float /*chargeTime*/, int /*moveType*/) override {
        server_casts.push_back(skillID);
        return true;
    }
    // Each attempt is noted as name@index, such as "seek_and_chase@0", even when the answer is
    // false. A test can therefore tell a chase that was tried and refused from one that was never
    // tried.
    bool StartAI(const engine::OptionalText& name, int index) override {
        started.push_back(name.value_or("") + "@" + std::to_string(index));
        return ai_starts;
    }

    bool dead = false;
    bool ai_starts = false;
    std::vector<int> casts;
    std::vector<int> server_casts;
    std::vector<std::string> started;
};
REGISTER_CLASS(SkillCaster, Creature);

/// The map camera, without which no text floats.
class Eye : public engine::Component, public GameCore::IMapCameraRoot {
public:
    engine::Handle<engine::Camera> mapCamera() const override { return camera; }
    engine::Handle<engine::Camera> camera;
};
REGISTER_CLASS(Eye, engine::Component);

constexpr std::int64_t kPlayer = 900;
// Add gives this flag to each creature and the fan test queries with the same value, so neither
// the position nor the dead flag is masked by a mismatch of layers.
constexpr std::uint32_t kMask = 0b10;
constexpr std::uint32_t kPlayerCamp = 1;
constexpr std::uint32_t kEnemyCamp = 2;

using Bytes = support::WireBytes;

/// A main player facing +x with skills 201 (a harmful fan that needs no target), 202 (prefers a target within
/// 2 m) and 203 (needs one within 2 m); 204 is played by its triggered-skill behaviour.
class SkillUse : public support::GameFixture {
protected:
    SkillUse() {
        // Skills 202 and 203 share this action, whose distance of 200 is in centimetres and gives
        // them their 2 m reach.
        support::WriteTable("skillaction", R"([{"id": 1, "distance": 200}])");
        support::WriteTable("skillconfig", R"([
            {"id": 201, "name": "Fan", "cooldownTime": [1000], "needTarget": 0, "textFlow": 1},
            {"id": 202, "name": "Lunge", "cooldownTime": [1000], "needTarget": 1, "mActionId": 1,
             "AITags": [1]},
            {"id": 203, "name": "Grab", "cooldownTime": [1000], "needTarget": 2, "mActionId": 1,
             "AITags": [1]},
            {"id": 204, "name": "Echo", "cooldownTime": [1000], "triggeredSkillBehavior": 1}])");
        // The map is static so that the lookup below can use it without capturing anything. A key
        // it lacks yields an empty optional rather than an empty text.
        static const std::map<std::string, std::string> texts = {{"usErrCd", "{0} is cooling down"}};
        GameCore::Language::SetLookup([](const std::string& key) {
            return texts.contains(key) ? texts.at(key) : engine::OptionalText();
        });
        GameCore::Language::Init();
        ConfigData::EntityDefines::DefineEntityEnemyCamp(kPlayerCamp, kEnemyCamp);
        // The listener is registered by raw pointer; the warnings member owns the object and keeps
        // it alive as long as the fixture.
        GameCore::MsgDispatcher::AddEventListener(GameCore::GlobalEventType::SYSTEM_WARNING_MSG,
                                                  {warnings.get(), &Warnings::Hear});

        // This record belongs to the avatar model and is separate from the one Add makes for the
        // player's entity. The two share only the handle 900.
        auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
        record->set_handle(kPlayer);
        ConfigData::PlayerAvatarModel::Instance().SetAttribute(record);
        player = Add(kPlayer, {0, 0, 0});
        // Add creates everyone as a monster in the enemy camp, so the player's object type and
        // camp must be replaced afterwards. The type in its attribute record remains TYPE_MONSTER.
        player->SetObjectType(SkillControl::TYPE_MAIN_PLAYER);
        player->SetDir(90);
        player->SetCampValue(kPlayerCamp);
        for (const int id : {201, 202, 203, 204}) {
            // Tests dereference FindUsableSkill for these ids without a null check, so a skill
            // they use that way has to be given to the player here.
            SkillInterface::UpdateEntitySkill(*player, {2, id, 1, 0, 0, 1, 0, 0, 0});
        }
    }

    engine::Handle<SkillCaster> Add(std::int64_t handle, engine::Vector3 position, bool dead = false,
                                    ConfigData::eEntityType type = ConfigData::eEntityType::TYPE_MONSTER) {
        const auto creature =
            engine::Node::Create("creature " + std::to_string(handle))->AddComponent<SkillCaster>();
        creature->SetHandle(handle);
        auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
        record->set_handle(handle);
        record->set_type(static_cast<int>(type));
        creature->SetEntityAttr(record);
        creature->ThisTransform().SetPosition(position);
        creature->SetCollider2DFlag(kMask);
        creature->SetCampValue(kEnemyCamp);
        creature->dead = dead;
        // Registering comes last, when the record, position, camp and dead flag are set, so the
        // manager receives a finished creature. Requests and messages name their targets by this
        // handle.
        manager->AddEntity(handle, creature);
        return creature;
    }

    /// The canvas of the floating texts, and the map camera without which none floats.
    static engine::Handle<CSGUI::CSGUIHUDTextCanvas> FloatingTexts() {
        const engine::Handle<engine::Node> eye = engine::Node::Create("map camera");
        const engine::Handle<Eye> root = eye->AddComponent<Eye>();
        root->camera = eye->AddComponent<engine::Camera>();
        GameCore::GameFrame::SetMainMapCameraRoot(engine::Handle<GameCore::IMapCameraRoot>(root.Get()));
        const engine::Handle<engine::Node> holder = engine::Node::Create("texts");
        // The text canvas shares its node with an engine Canvas, which is added before it.
        holder->AddComponent<engine::Canvas>();
        return holder->AddComponent<CSGUI::CSGUIHUDTextCanvas>();
    }

    // Plays the skill at level 1 on the given target handle. The result is a cooldown: tests read
    // a value above zero as a cast and anything else as none.
    float Use(int skill, std::int64_t target) {
        return SkillControl::PlayerUseSkill(*player, skill, 1, -1, *manager, 0, target, true, -1, -1);
    }

    EntityModule::SkillModule& Skills() { return *player->SkillModuleOf(); }

    struct Warnings : engine::Object {
        // Only the first argument of the event is kept, as text, in the order in which the
        // warnings arrive.
        void Hear(const engine::Values& args) { texts.push_back(engine::At(args, 0).As<std::string>()); }
        std::vector<std::string> texts;
    };

    // Members with initialisers are built in this order before the constructor's body runs, and
    // that body already needs the manager and the warnings. The player stays an empty handle until
    // the body adds it.
    engine::Handle<GameCore::Looper> looper = NetWorkUnit::CreateLooperForTest();
    engine::Handle<GameLogic::EntityManager> manager =
        engine::Node::Create("EntityManager")->AddComponent<GameLogic::EntityManager>();
    engine::Handle<SkillCaster> player;
    std::shared_ptr<Warnings> warnings = std::make_shared<Warnings>();
    SkillControl& control = SkillControl::Instance();
};

TEST_F(SkillUse, AFanHitsOnlyTheLivingCreatureAheadAndTheRequestCarriesIt) {
    // The player stands at the origin and faces +x. Creature 31 is 3 units ahead, 32 is 3 units
    // behind and 33 is nearer and ahead but dead, so the hits should hold 31 alone.
    Add(31, {3, 0, 0});
    Add(32, {-3, 0, 0});
    Add(33, {2, 0, 0}, true);
    const engine::Handle<GameLogic::ActorEasyCollider2D> collider = player->InitActorEasyCollider2D();
    collider->SetFanColliderForward(player->GetPosition3D(), 500 * SkillControl::TOMETER, 90);
    std::vector<CollideInfo> hits;
    collider->DoCollide(GameLogic::ColliderType::eFan, kMask, 0, hits, true, true, -1);

    // Rounded down in centimetres, not truncated: -1.005 m is -101 cm.
    const Messages::UseSkill request =
        SkillControl::MakePlayerRequest(201, *player, 0, 1.234f, -1.005f, false, 7, 7, 2, hits);
    // The fields in wire order: skill, target handle, point x and z, move x and z, direction, move
    // type, hit count and hit handles. 1.234 m becomes 123 cm. The move fields are 0 although 7
    // and 7 were passed, because the moving flag is false.
    const std::string expected = Bytes()
                                     .Put<std::uint16_t>(201)
                                     .Put<std::int64_t>(0)
                                     .Put<std::int32_t>(123)
                                     .Put<std::int32_t>(-101)
                                     .Put<std::int32_t>(0)
                                     .Put<std::int32_t>(0)
                                     .Put<std::uint16_t>(90)
                                     .Put<std::uint8_t>(2)
                                     .Put<std::uint8_t>(1)
                                     .Put<std::int64_t>(31)
                                     .Text();
    // Two bytes, 5 and 2, precede the fields in the body, which is why the offsets in the next
    // test start with 2.
    EXPECT_EQ(support::BodyOf(request), Bytes().Put<std::uint8_t>(5).Put<std::uint8_t>(2).Text() + expected);
}

TEST_F(SkillUse, PointsAndCountsOnTheWire) {
    const auto monster = Add(40, {1, 0, 0});
    // Each row gives a point and the moving flag, then the four numbers expected in the request.
    // With the flag set, the move 7, -2.5 is sent as 700, -250; without it, as zeros. The negative
    // x drops z as well, so 5 is sent as 0.
    const struct {
        float x, z;
        bool moving;
        std::int32_t point_x, point_z, move_x, move_z;
    } points[] = {
        {-0.01f, 5, true, 0, 0, 700, -250},  // a negative x marks no point
        {0, 5, false, 0, 500, 0, 0},         // x = 0 is a point
    };
    for (const auto& each : points) {
        const Messages::UseSkill request =
            SkillControl::MakePlayerRequest(201, *player, 0, each.x, each.z, each.moving, 7, -2.5f, 0, {});
        EXPECT_EQ(request.source_x, each.point_x) << each.x;
        EXPECT_EQ(request.source_z, each.point_z) << each.x;
        EXPECT_EQ(request.target_x, each.move_x) << each.x;
        EXPECT_EQ(request.target_z, each.move_z) << each.x;
    }

    // More hits than a count byte holds send the first 255, not the count modulo 256.
    for (const std::size_t count : {0u, 255u, 256u, 300u}) {
        // One monster fills the whole list, so repeated hits are counted and sent as they are, not
        // merged.
        std::vector<CollideInfo> hits(count, CollideInfo{monster});
        const Messages::UseSkill request =
            SkillControl::MakePlayerRequest(201, *player, 0, -1, -1, false, 0, 0, 0, hits);
        const std::string bytes = support::BodyOf(request);
        const std::size_t sent = std::min<std::size_t>(count, 255);
        // The fields before the count take 2 + 8 + 16 + 2 + 1 = 29 bytes, and the 2 leading bytes
        // put the count at index 31. The cast to an unsigned byte keeps 255 from reading as -1
        // where char is signed.
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[2 + 29]), sent) << count;
        // The 32 bytes up to and including the count are followed by 8 per handle, so 300 hits
        // give 32 + 255 * 8 = 2072 bytes. This also proves that the list is cut together with the
        // count.
        EXPECT_EQ(bytes.size(), 2 + 30 + sent * 8) << count;
    }
}

TEST_F(SkillUse, ThePlayersRequestTakesTheFirstTargetAndTellsTheScripts) {
    const auto first = Add(41, {1, 0, 0});
    const auto second = Add(42, {2, 0, 0});
    std::vector<int> told;
    SkillInterface::s_callbacks.PlayerUserSkillRequestCallback = [&](int id) { told.push_back(id); };
    // Target handle 0 names nobody, so the current target comes from the hits, and the first of
    // the two wins.
    SkillControl::SendUseSkillServer(201, 1, *player, 0, -1, -1, false, 0, 0, 0,
                                     {CollideInfo{first}, CollideInfo{second}});
    EXPECT_EQ(player->CurrentTarget(), first.Get());
    EXPECT_EQ(player->LastUsedSkillID, 201);

    SkillControl::SendUseSkillServer(202, 1, *player, 42, -1, -1, false, 0, 0, 0, {});
    EXPECT_EQ(player->CurrentTarget(), first.Get()) << "a current target stays";
    EXPECT_THAT(told, ElementsAre(201, 202));

    // A creature that is neither the main player nor its pet sends nothing and tells nobody.
    SkillControl::SendUseSkillServer(203, 1, *second, 0, -1, -1, false, 0, 0, 0, {});
    EXPECT_THAT(told, ElementsAre(201, 202));
}

TEST_F(SkillUse, TheTargetARequestTookBecomesThePlayersPreferredOne) {
    const auto first = Add(41, {1, 0, 0});
    const auto second = Add(42, {2, 0, 0});
    // The fixture's player derives straight from Creature, so a PlayerAvatar is built for this
    // test, on which the preferred target can be set and read.
    const auto avatar = engine::Node::Create("avatar")->AddComponent<GameLogic::PlayerAvatar>();
    avatar->SetObjectType(SkillControl::TYPE_MAIN_PLAYER);
    avatar->AutoDeselectEnemyRange = 10;
    SkillControl::SendUseSkillServer(201, 1, *avatar, 42, -1, -1, false, 0, 0, 0, {CollideInfo{first}});
    EXPECT_EQ(avatar->CurrentTarget(), second.Get()) << "the named target before the hits";
    EXPECT_EQ(avatar->GetPreferredTarget(), second.Get());

    // A current target stays, and becomes the preferred one again when another is.
    avatar->SetPreferredTarget(first.Get());
    // The only hit is now also the preferred target, yet the current one, 42, prevails over both
    // and replaces 41 as preferred.
    SkillControl::SendUseSkillServer(201, 1, *avatar, 0, -1, -1, false, 0, 0, 0, {CollideInfo{first}});
    EXPECT_EQ(avatar->CurrentTarget(), second.Get());
    EXPECT_EQ(avatar->GetPreferredTarget(), second.Get());
}

TEST_F(SkillUse, ThePetsRequestHasNoMoveTypeAndItsOwnTruncatedDirection) {
    const auto pet = Add(50, {0, 0, 0});
    // 359.9 separates truncation from rounding: the request must carry 359, where rounding would
    // give 360.
    pet->SetTargetDir(359.9f);
    const auto monster = Add(51, {1, 0, 0});
    const Messages::PetUseSkillRequest request =
        SkillControl::MakePetRequest(201, *pet, 51, 1, 2, true, 3, 4, {CollideInfo{monster}});
    // The layout follows the player's request up to the direction, but the hit count comes
    // straight after it, with no move type byte between. The moving flag is true here, so 3 and 4
    // are sent as 300 and 400.
    const std::string expected = Bytes()
                                     .Put<std::uint8_t>(34)
                                     .Put<std::uint8_t>(15)
                                     .Put<std::uint16_t>(201)
                                     .Put<std::int64_t>(51)
                                     .Put<std::int32_t>(100)
                                     .Put<std::int32_t>(200)
                                     .Put<std::int32_t>(300)
                                     .Put<std::int32_t>(400)
                                     .Put<std::uint16_t>(359)
                                     .Put<std::uint8_t>(1)
                                     .Put<std::int64_t>(51)
                                     .Text();
    EXPECT_EQ(support::BodyOf(request), expected);

    std::vector<std::pair<std::int64_t, int>> told;
    SkillInterface::s_callbacks.EntityUserSkillRequestCallback = [&](std::int64_t handle, int id) {
        told.emplace_back(handle, id);
    };
    // Building the request did not need this type, but sending does: the sender decides by it
    // whether to send and whom to tell. Add alone leaves the creature neither main player nor pet.
    pet->SetObjectType(SkillControl::TYPE_PLAYER_PET);
    SkillControl::SendUseSkillServer(201, 1, *pet, 51, -1, -1, false, 0, 0, 0, {});
    // The pair holds the pet's own handle, 50, and not that of its target, 51.
    EXPECT_THAT(told, ElementsAre(std::pair<std::int64_t, int>{50, 201}));
    EXPECT_EQ(pet->CurrentTarget(), nullptr) << "the pet's targets are its own";
}

TEST_F(SkillUse, ARefusalWarnsWithTheSkillsNameAndDelaysTheNextUse) {
    std::vector<std::pair<int, int>> answers;
    SkillInterface::s_callbacks.PlayerUserSkillResponseCallback = [&](int id, int result) {
        answers.emplace_back(id, result);
    };
    // The error's text is the template "{0} is cooling down" from the fixture's lookup, and the
    // name of skill 201 fills its placeholder.
    control.Recv_IsPlayerCastSkillOK({201, SkillControl::usErrCd});
    EXPECT_THAT(warnings->texts, ElementsAre("Fan is cooling down"));
    EXPECT_EQ(Skills().CommonCDOffset, SkillControl::kRefusedCommonCDOffset);
    EXPECT_THAT(answers, ElementsAre(std::pair{201, 1}));

    // Without a row the scripts still hear of it, the warning has no name, and the delay still applies.
    Skills().CommonCDOffset = 0;
    // Capturing starts after the first refusal, so the single warning counted below belongs to the
    // skill without a row.
    support::LogCapture log;
    control.Recv_IsPlayerCastSkillOK({999, SkillControl::usErrCd});
    EXPECT_THAT(warnings->texts, ElementsAre("Fan is cooling down", " is cooling down"));
    EXPECT_EQ(Skills().CommonCDOffset, SkillControl::kRefusedCommonCDOffset);
    EXPECT_EQ(log.Warnings().size(), 1u);
    EXPECT_THAT(answers, ElementsAre(std::pair{201, 1}, std::pair{999, 1}));
}

TEST_F(SkillUse, AnAcceptedRequestRestartsTheCommonCoolDownOrPlaysItsTriggeredBehaviour) {
    // Lets the clock move away from 0. The loop sets the last use time to 0 before each answer,
    // and a restart could not be told from an untouched value if the time were still 0.
    support::RunFor(1);
    for (const std::uint16_t result : {SkillControl::usErrSucc, SkillControl::usErrMainActionTarget}) {
        Skills().CommonCDOffset = 0.5f;
        Skills().mLastSkillUseTime = 0;
        control.Recv_IsPlayerCastSkillOK({201, result});
        EXPECT_EQ(Skills().CommonCDOffset, 0) << result;
        EXPECT_EQ(Skills().mLastSkillUseTime, engine::Time::Unscaled()) << result;
    }
    EXPECT_TRUE(warnings->texts.empty());

    // Skill 204 has a triggered behaviour, so its success leads to a server cast instead of a
    // restart of the common cooldown; the time left at 0 shows that the restart did not happen.
    Skills().mLastSkillUseTime = 0;
    control.Recv_IsPlayerCastSkillOK({204, SkillControl::usErrSucc});
    EXPECT_THAT(player->server_casts, ElementsAre(204));
    EXPECT_EQ(Skills().mLastSkillUseTime, 0);
}

TEST_F(SkillUse, OnlyAFullSuccessFloatsTheSkillsText) {
    const auto texts = FloatingTexts();
    // SkillControl is not handed the canvas, so the counts below mean something only if the canvas
    // just built is the shared instance.
    ASSERT_EQ(CSGUI::CSGUIHUDTextCanvas::Instance(), texts);

    // Skill 201 has a textFlow entry and 202 has none. 201 floats its text for usErrSucc but not
    // for usErrMainActionTarget, although both count as accepted for the cooldown.
    const struct {
        int skill;
        std::uint16_t result;
        int floated;
    } cases[] = {
        {201, SkillControl::usErrMainActionTarget, 0},
        {202, SkillControl::usErrSucc, 0},  // no text of its own
        {201, SkillControl::usErrCd, 0},
        {201, SkillControl::usErrSucc, 1},
    };
    for (const auto& each : cases) {
        // Queued texts add up over the cases, so the difference is compared and not the total.
        const int before = texts->QueuedCount();
        control.Recv_IsPlayerCastSkillOK({static_cast<std::uint16_t>(each.skill), each.result});
        EXPECT_EQ(texts->QueuedCount() - before, each.floated) << each.skill << " " << each.result;
    }
}

TEST_F(SkillUse, DamageNumbersFloatByTheRulesOfTheirDisplayIndexAndOnlyForTheShownKinds) {
    const auto texts = FloatingTexts();
    const engine::Handle<engine::Node> rules = engine::Node::Create("Damage");
    // The node stays inactive until the asset is assigned, so the component first becomes active
    // with its rules in place.
    rules->SetActive(false);
    // Each display index accepts one damage type here: -1, for hits on the main player, takes 3;
    // 0, for the main player's hits on a monster, takes 4; and 1, for the pet's hits, takes 5. As
    // the numbers differ, a rule looked up under the wrong index shows up as a wrong count.
    const std::string json = R"({"-1": [{"numVal": 3, "opCode": "eq", "retNumber": 11}],
        "0": [{"numVal": 4, "opCode": "eq", "retNumber": 12, "retString": "x"}],
        "1": [{"numVal": 5, "opCode": "eq", "retNumber": 13}]})";
    rules->AddComponent<GameLogic::skillJsonConfig>()->SkillDamageConfigDataAsset =
        engine::MakeShared<engine::TextAsset>(engine::Bytes(json.begin(), json.end()));
    rules->SetActive(true);
    using Type = ConfigData::eEntityType;
    // The kind in the attribute record sets these four apart; by object type, none of them is made
    // a main player or a pet.
    Add(80, {0, 0, 1}, false, Type::TYPE_MAIN_PLAYER);
    Add(81, {0, 0, 2});
    Add(82, {0, 0, 3}, false, Type::TYPE_PLAYER_PET);
    Add(83, {0, 0, 4}, false, Type::TYPE_PET);
    // Negative values are damage and positive ones heals. The hit on 83 has type 4, which index 0
    // would accept, so the target's kind is what stops it. The heal on the main player floats with
    // type 0, which no rule lists, while the heal on 81 stays hidden despite type 4.
    const struct {
        const char* what;
        std::int64_t source, target;
        std::int32_t value;
        std::uint8_t type;
        int floated;
    } cases[] = {
        {"on the main player, by its own rules", 81, 80, -5, 3, 1},
        {"on the main player, by another index's rule", 81, 80, -5, 4, 0},
        {"on a monster", 80, 81, -5, 4, 1},
        {"on a monster, by the main player's rule", 80, 81, -5, 3, 0},
        {"by the player's pet", 82, 81, -5, 5, 1},
        {"by the player's pet, by another index's rule", 82, 81, -5, 4, 0},
        {"on a kind not shown", 80, 83, -5, 4, 0},
        {"a heal on the main player", 81, 80, 7, 0, 1},
        {"a heal on anyone else", 80, 81, 7, 4, 0},
    };
    for (const auto& each : cases) {
        const int before = texts->QueuedCount();
        control.Recv_SkillDamage({each.source, each.target, each.value, each.type});
        EXPECT_EQ(texts->QueuedCount() - before, each.floated) << each.what;
    }
}

TEST_F(SkillUse, WithoutANormalAttackNothingIsUsed) {
    support::LogCapture log;
    // Both outputs start at 7 so that the checks prove they are written on failure too: the skill
    // becomes 0 and the cooldown -1.
    int skill = 7;
    float cd = 7;
    EXPECT_FALSE(SkillControl::PlayerUseNormalAttackSlot(*player, -1, skill, cd));
    EXPECT_EQ(skill, 0);
    EXPECT_EQ(cd, -1);
    EXPECT_THAT(log.Errors(), ElementsAre(testing::HasSubstr("No Skill Found in SkillList 0")));
    EXPECT_TRUE(player->casts.empty());
}

TEST_F(SkillUse, TheCastResultMarksTheCreaturesHit) {
    const auto hit = Add(60, {1, 0, 0});
    // The message holds the skill, the action, a point in centimetres and the handles hit, but no
    // caster, so the source checked below is the main player. Handle 61 belongs to no creature and
    // must not keep 60 from being marked.
    control.Recv_PlayerCastSkillRet({201, 7, 150, -250, {60, 61}});
    const GameLogic::SkillRecord* record = hit->LastSkillUseOnMe();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->srcHandle, kPlayer);
    EXPECT_EQ(record->skillID, 201);
    EXPECT_EQ(record->actionID, 7);
    EXPECT_FLOAT_EQ(record->x, 1.5f);
    EXPECT_FLOAT_EQ(record->z, -2.5f);
}

TEST_F(SkillUse, TheDecisionFollowsTheTargetRulesOfTheSkill) {
    // At 5 m this enemy is beyond the 2 m reach of 202 and 203, which forces the choice between
    // chasing, casting anyway and giving up.
    Add(70, {5, 0, 0});
    const auto ally = Add(71, {1, 0, 0});
    ally->SetCampValue(kPlayerCamp);
    // The first three cases try one chase each, and chase_starts sets the AI's answer. If it
    // starts, the cast has to wait. If it does not, 202 casts regardless because it only prefers a
    // target, while 203 needs one and does nothing. Skill 201 needs no target, so it tries no
    // chase.
    const struct {
        const char* what;
        int skill;
        std::int64_t target;
        bool chase_starts;
        bool cast;
        std::vector<std::string> started;
    } cases[] = {
        {"prefer, out of range, no chase: cast anyway", 202, 70, false, true, {"seek_and_chase@0"}},
        {"need, out of range, no chase: nothing", 203, 70, false, false, {"seek_and_chase@0"}},
        {"prefer, out of range, chasing: nothing yet", 202, 70, true, false, {"seek_and_chase@0"}},
        {"no target needed: an ally is kept", 201, 71, false, true, {}},
    };
    for (const auto& each : cases) {
        player->casts.clear();
        player->started.clear();
        player->ai_starts = each.chase_starts;
        for (const int id : {201, 202, 203}) {
            // Clears the last use times so that a cast in one case leaves no cooldown to decide
            // the next.
            player->FindUsableSkill(id)->SetLastUseTime(0);
        }
        const float cd = Use(each.skill, each.target);
        // The returned cooldown and the noted casts must agree: positive exactly when the skill
        // was cast.
        EXPECT_EQ(cd > 0, each.cast) << each.what;
        EXPECT_EQ(player->casts, each.cast ? std::vector<int>{each.skill} : std::vector<int>{}) << each.what;
        EXPECT_EQ(player->started, each.started) << each.what;
    }

    // An ally fails a harmful skill's test: kept as the current target when the skill needs none.
    player->SetCurrentTarget(engine::Handle<Creature>(ally), false);
    player->FindUsableSkill(201)->SetLastUseTime(0);
    EXPECT_GT(Use(201, 71), 0);
    EXPECT_EQ(player->CurrentTarget(), ally.Get());
    player->FindUsableSkill(203)->SetLastUseTime(0);
    // Skill 203 needs a target and the ally is not a valid one, so the attempt clears the current
    // target that the cast of 201 had kept.
    Use(203, 71);
    EXPECT_EQ(player->CurrentTarget(), nullptr);

    // A need-target skill's enemy within range is cast at once.
    Add(72, {1.5f, 0, 0});
    // Old entries are dropped so that the lists show this use alone. Creature 72 stands at 1.5 m,
    // within the 2 m reach, so one cast and no chase is expected.
    player->casts.clear();
    player->started.clear();
    EXPECT_GT(Use(203, 72), 0);
    EXPECT_THAT(player->casts, ElementsAre(203));
    EXPECT_TRUE(player->started.empty());
}

}  // namespace
}  // namespace GameState
