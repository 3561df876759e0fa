/*
 * Publishes the creature classes to Lua, together with the player comparisons and one option.
 * Classes are bound with their base, and a base bound here comes before the classes built on it:
 * Avatar before PlayerAvatar, NPCBase before NPC, Monster and Pet, and those two before their own
 * subclasses. Most entries hand a member straight to the binding; lambdas step in where a script
 * value must be cast or checked, or a result wrapped in a handle. The quoted names are what
 * scripts look up, so renaming a C++ member must leave its string as it is.
 */
#include "creatures/monsters/monster.h"
#include "creatures/npcs/npc_base.h"
#include "creatures/pets/pet.h"
#include "creatures/players/actor_formation.h"
#include "creatures/players/player_avatar.h"
#include "engine/assets/trees/template.h"
#include "engine/base/error.h"
#include "engine/lua/bindings.h"
#include "entity/defines/entity_defines.h"
#include "net/attributes/actor_attr.h"
#include "net/attributes/entity_attr.h"
#include "script/facades/option_interface.h"

namespace GameLogic {

LUA_BINDINGS(lua) {
    // Members bound here are reached through PlayerAvatar as well, since it names Avatar as its
    // base. The properties give a getter and no setter, so a script can read them but not assign
    // them. BeAttackeder goes through a lambda that wraps its result in a handle, so the script
    // holds the other avatar in the same way as the C++ code does.
    lua.Class<Avatar, SceneObject>("Avatar")
        .Method("InitComponents", &Avatar::InitComponents)
        .Method("InitProperty", &Avatar::InitProperty)
        .Method("InitVisible", &Avatar::InitVisible)
        .Method("ShowSwimState", &Avatar::ShowSwimState)
        .Method("CommandRelive", &Avatar::CommandRelive)
        .Method("PlayAwakeCommand", &Avatar::PlayAwakeCommand)
        .Method("ChangeAvatar", &Avatar::ChangeAvatar)
        .Method("OnMountCallback", &Avatar::OnMountCallback)
        .Method("OnUnMountCallback", &Avatar::OnUnMountCallback)
        .Method("OnMountSwitchCallback", &Avatar::OnMountSwitchCallback)
        .Method("RefreshVisible", &Avatar::RefreshVisible)
        .Method("IsBodyLoaded", &Avatar::IsBodyLoaded)
        .Method("SetAggressor", &Avatar::SetAggressor)
        .Method("SetAttackeder", &Avatar::SetAttackeder)
        .Method("RelieveAttack", &Avatar::RelieveAttack)
        .Method("ChangeFlowObject",
                [](Avatar& self, int which, int id, int loader, int mode, int part) {
                    // Scripts pass the flow type, loader index and outfit part as plain integers.
                    // The casts do not check the range, so the numbers used in scripts must match
                    // the enum values, and reordering one of these enums changes what existing
                    // scripts ask for.
                    self.ChangeFlowObject(static_cast<Avatar::FlowType>(which), id,
                                          static_cast<Avatar::LoaderIndex>(loader), mode,
                                          static_cast<Avatar::eOutfitParts>(part));
                })
        .Method(
            "OnFlowObjectLoaded",
            [](Avatar& self, int which, int id, const engine::Shared<engine::Template>& prefab, int mode) {
                // A script can pass nil for the template, so it is checked before the avatar is
                // told that the object has loaded.
                engine::Require(prefab);
                self.OnFlowObjectLoaded(static_cast<Avatar::FlowType>(which), id, prefab, mode);
            })
        .Method("SetFlowEnabled", &Avatar::SetFlowEnabled)
        .Property("flow", &Avatar::flow)
        .Property("follow", &Avatar::follow)
        .Property("IsDead", &Avatar::IsDead)
        .Property("BodyID", &Avatar::BodyID)
        .Property("AwakeState", &Avatar::AwakeState)
        .Property("BeAttackeder",
                  [](const Avatar& self) { return engine::Handle<Avatar>(self.BeAttackeder()); });

    // InitComponents, InitProperty, InitVisible and OnMountCallback are bound for Avatar too, and
    // are named again here with the PlayerAvatar members. Properties given two functions, such as
    // AILockMode and SwitchingWeapon, can be assigned from a script and pass through the setter;
    // those given one, such as HP, are read-only. petAttr belongs to the class and not to one
    // player: its setter replaces the record that every later read of PlayerAvatar::petAttr()
    // sees, in C++ as well as in Lua.
    lua.Class<PlayerAvatar, Avatar>("PlayerAvatar")
        .DescribedFields()
        .Method("InitShadow", &PlayerAvatar::InitShadow)
        .Method("RunCommand", &PlayerAvatar::RunCommand)
        .Method("CommandSwitchWeapon", &PlayerAvatar::CommandSwitchWeapon)
        .Method("CommandIdle", &PlayerAvatar::CommandIdle)
        .Method("CommandDead", &PlayerAvatar::CommandDead)
        .Method("CommandCondition", &PlayerAvatar::CommandCondition)
        .Method("CommandSkill", &PlayerAvatar::CommandSkill)
        .Method("WalkAnimation", &PlayerAvatar::WalkAnimation)
        .Method("InitComponents", &PlayerAvatar::InitComponents)
        .Method("InitVisible", &PlayerAvatar::InitVisible)
        .Method("InitProperty", &PlayerAvatar::InitProperty)
        .Method("InitAIProperty", &PlayerAvatar::InitAIProperty)
        .Method("CapturePosition", &PlayerAvatar::CapturePosition)
        .Method("ShowDirectionArrow", &PlayerAvatar::ShowDirectionArrow)
        .Method("OnMountCallback", &PlayerAvatar::OnMountCallback)
        .Method("LastSkillIsAttack", &PlayerAvatar::LastSkillIsAttack)
        .Method("CheckCommonCD", &PlayerAvatar::CheckCommonCD)
        .Method("EnableTrain", &PlayerAvatar::EnableTrain)
        .Method("SetAutoPickupSetting", &PlayerAvatar::SetAutoPickupSetting)
        .Method("SelectRandomTarget", &PlayerAvatar::SelectRandomTarget)
        .Method("ChangeTargetRandomly", &PlayerAvatar::ChangeTargetRandomly)
        .Method("ClearTargetAll", &PlayerAvatar::ClearTargetAll)
        .Method("SetTargetAll", &PlayerAvatar::SetTargetAll)
        .Method("DetectSceneObjectInRect",
                [](PlayerAvatar& self, std::uint32_t typo, float width, float height, bool random,
                   bool settarget) {
                    // The result is typed as Creature, not as a narrower kind, because the search
                    // can be for different sorts of object. A script that needs the exact kind can
                    // ask the EntityInterface getters for it.
                    return engine::Handle<Creature>(
                        self.DetectSceneObjectInRect(typo, width, height, random, settarget));
                })
        .Method("HasEnemyInRange", &PlayerAvatar::HasEnemyInRange)
        .Method("HasSpecifiedEntityInRange", &PlayerAvatar::HasSpecifiedEntityInRange)
        .Method("StartAIModule", &PlayerAvatar::StartAIModule)
        .Method("StopAIModule", &PlayerAvatar::StopAIModule)
        .Method("StartNormalAttack", &PlayerAvatar::StartNormalAttack)
        .Method("StopNormalAttack", &PlayerAvatar::StopNormalAttack)
        .Property("mTailCommand", &PlayerAvatar::TailCommandOf, &PlayerAvatar::SetTailCommandOrNone)
        .Property("actorFormation", &PlayerAvatar::actorFormation)
        .Field("AIConfigID", &PlayerAvatar::AIConfigID)
        .Field("StopCheckEntityInRangeWhenAIRunning", &PlayerAvatar::StopCheckEntityInRangeWhenAIRunning)
        .Field("CheckEntityInRangeTypo", &PlayerAvatar::CheckEntityInRangeTypo)
        .StaticProperty(
            "petAttr", [] { return PlayerAvatar::petAttr(); },
            [](engine::Shared<NetWorkUnit::monster_attr> record) { PlayerAvatar::petAttr() = record; })
        .Property("AttackSpeed", &PlayerAvatar::AttackSpeed)
        .Property("HP", &PlayerAvatar::HP)
        .Property("MAXHP", &PlayerAvatar::MAXHP)
        .Property("MP", &PlayerAvatar::MP)
        .Property("IsNetworkStateBattle", &PlayerAvatar::IsNetworkStateBattle)
        .Property("SwitchingWeapon", &PlayerAvatar::SwitchingWeapon, &PlayerAvatar::SetSwitchingWeapon)
        .Field("LastAttackedTargetHandle", &PlayerAvatar::LastAttackedTargetHandle)
        .Property("AIUseAttackOnly", &PlayerAvatar::AIUseAttackOnly, &PlayerAvatar::SetAIUseAttackOnly)
        .Property("AILockMode", &PlayerAvatar::AILockMode, &PlayerAvatar::SetAILockMode);

    using ActorSystem::FormationUnit;
    // A plain record without a base class. Its fields are bound directly, so a script that writes
    // one changes the unit itself, with no setter in between.
    lua.Class<FormationUnit>("FormationUnit")
        .Field("mPosition", &FormationUnit::mPosition)
        .Field("mType", &FormationUnit::mType)
        .Field("mIndex", &FormationUnit::mIndex)
        .Field("mOwner", &FormationUnit::mOwner);

    // The common ground of NPCs, monsters and pets: what is bound here need not be repeated for
    // them. Health, death and body are read-only, while the three mMonster fields are bound as
    // fields, without a getter or setter.
    lua.Class<NPCBase, SceneObject>("NPCBase")
        .Method("CommandIdle", &NPCBase::CommandIdle)
        .Method("CommandTurn", &NPCBase::CommandTurn)
        .Method("InitComponents", &NPCBase::InitComponents)
        .Method("InitProperty", &NPCBase::InitProperty)
        .Method("InitVisible", &NPCBase::InitVisible)
        .Field("mMonsterTitle", &NPCBase::mMonsterTitle)
        .Field("mMonsterAttackType", &NPCBase::mMonsterAttackType)
        .Field("mMonsterID", &NPCBase::mMonsterID)
        .Property("HP", &NPCBase::HP)
        .Property("MAXHP", &NPCBase::MAXHP)
        .Property("IsDead", &NPCBase::IsDead)
        .Property("BodyID", &NPCBase::BodyID)
        .Property("IsNetworkStateBattle", &NPCBase::IsNetworkStateBattle);

    // RunCommand and InitAIProperty are bound per class and not on NPCBase, so a script holding an
    // object that is known only as an NPCBase does not find them there.
    lua.Class<NPC, NPCBase>("NPC")
        .Method("RunCommand", &NPC::RunCommand)
        .Method("InitAIProperty", &NPC::InitAIProperty)
        .Field("mNpcActivedFunc", &NPC::mNpcActivedFunc);

    // Some names are spelt unusually, such as OnCommanBornComplete; scripts use exactly that
    // spelling. GetCampType is a static call that takes the creature to be judged, so it accepts
    // any Creature and not just a monster. Monster_PoolID is the id under which the monster pool
    // is registered at startup and from which each pooled monster is later taken, so both uses
    // rely on the same value.
    lua.Class<Monster, NPCBase>("Monster")
        .Method("OnCommandDeadComplete", &Monster::OnCommandDeadComplete)
        .Method("OnCommanBornComplete", &Monster::OnCommanBornComplete)
        .Method("RunCommand", &Monster::RunCommand)
        .Method("CommandBorn", &Monster::CommandBorn)
        .Method("InitComponents", &Monster::InitComponents)
        .Method("InitProperty", &Monster::InitProperty)
        .Method("InitAIProperty", &Monster::InitAIProperty)
        .Method("InitShadow", &Monster::InitShadow)
        .Method("InitVisible", &Monster::InitVisible)
        .Method("GetIsFriendMonster", &Monster::GetIsFriendMonster)
        .Static("GetCampType", [](const Creature& target) { return Monster::GetCampType(target); })
        .StaticField("Monster_PoolID", &Monster::Monster_PoolID);

    // Everything else that a script can call on a summon comes from Monster and NPCBase.
    lua.Class<Summon, Monster>("Summon").Method("InitAIProperty", &Summon::InitAIProperty);

    // IsDead and the Init methods carry the same names as on NPCBase, and are bound again with the
    // members of Pet. RunCommand is not among them, so scripts drive a pet through its separate
    // command methods.
    lua.Class<Pet, NPCBase>("Pet")
        .Method("CommandRelive", &Pet::CommandRelive)
        .Method("InitProperty", &Pet::InitProperty)
        .Method("InitAIProperty", &Pet::InitAIProperty)
        .Method("InitVisible", &Pet::InitVisible)
        .Property("IsDead", &Pet::IsDead);

    // The skill, death and teleport commands are bound for the player's own pet and not for
    // OtherPet. CommandDead is wrapped in a lambda that spells out its three arguments, so a
    // script has to supply them all, and passes the result back.
    lua.Class<PlayerPet, Pet>("PlayerPet")
        .Method("SetupAIParams", &PlayerPet::SetupAIParams)
        .Method("CommandSkill", &PlayerPet::CommandSkill)
        .Method("CommandDead", [](PlayerPet& self, float kick, bool dispear,
                                  std::int64_t killer) { return self.CommandDead(kick, dispear, killer); })
        .Method("CommandRelive", &PlayerPet::CommandRelive)
        .Method("CommandTeleport", &PlayerPet::CommandTeleport)
        .Method("InitAIProperty", &PlayerPet::InitAIProperty)
        .Method("SetCampValue", &PlayerPet::SetCampValue)
        .Field("AIConfigID", &PlayerPet::AIConfigID)
        .Property("AttackSpeed", &PlayerPet::AttackSpeed);

    // Another player's pet offers scripts just its AI setup and its camp value on top of what Pet
    // binds.
    lua.Class<OtherPet, Pet>("OtherPet")
        .Method("InitAIProperty", &OtherPet::InitAIProperty)
        .Method("SetCampValue", &OtherPet::SetCampValue);

    // The player comparisons also take the avatars; one without an actor record compares as nothing.
    lua.Statics("EntityDefines")
        .Static("IsSameTeam",
                [](const Avatar& a, const Avatar& b) {
                    // Both records are tested before they are dereferenced, and the order of the
                    // && operands guarantees it. Two avatars that both lack a record therefore
                    // count as being on different teams, not on the same one.
                    return a.attribute() && b.attribute() &&
                           ConfigData::EntityDefines::IsSameTeam(*a.attribute(), *b.attribute());
                })
        .Static("IsSameGuild",
                [](const Avatar& a, const Avatar& b) {
                    // False can mean that the guilds differ or that a record is absent; a script
                    // that must tell these apart needs another test.
                    return a.attribute() && b.attribute() &&
                           ConfigData::EntityDefines::IsSameGuild(*a.attribute(), *b.attribute());
                })
        .Static("IsSameServer",
                [](const Avatar& a, const Avatar& b) {
                    // Comparing an avatar with itself also gives false while it has no record.
                    return a.attribute() && b.attribute() &&
                           ConfigData::EntityDefines::IsSameServer(*a.attribute(), *b.attribute());
                })
        .Static("IsSameStandPoint",
                [](const Avatar& a, const Avatar& b) {
                    // Scripts should not read false as proof of an enemy, since an absent record
                    // gives the same answer.
                    return a.attribute() && b.attribute() &&
                           ConfigData::EntityDefines::IsSameStandPoint(*a.attribute(), *b.attribute());
                })
        .Static("IsGrayName",
                [](const Avatar& a) {
                    // With no record the avatar is neither grey nor red, so a script should not
                    // take "not grey" to mean "red".
                    return a.attribute() && ConfigData::EntityDefines::IsGrayName(*a.attribute());
                })
        .Static("IsRedName", [](const Avatar& a) {
            return a.attribute() && ConfigData::EntityDefines::IsRedName(*a.attribute());
        });

    // Scripts find this value under OptionInterface, but it is stored as a static of PlayerAvatar,
    // which is where C++ code has to look for it.
    lua.Statics("OptionInterface")
        .StaticField("StateEffectFlashColor_PlayerInterval",
                     &PlayerAvatar::StateEffectFlashColor_PlayerInterval);
}

}  // namespace GameLogic
