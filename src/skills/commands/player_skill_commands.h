#pragma once

#include <cstdint>
#include <vector>

#include "config/rows/combat/skill_rows.h"
#include "skills/commands/cast_skill_command.h"

/// The casts this client decides itself, in player_skill_command.cpp and player_skill_charged.cpp.

namespace GameLogic {

/// The main player's, its pet's or its transformation's cast: it predicts the whole cast, sends the request
/// and binds the tree at its first update, waiting first for the main player to dismount.
class PlayerSkillCommand : public CastSkillCommand {
public:
    PlayerSkillCommand() : CastSkillCommand(eCommandType::ePlayerSkillCommand) {}

    static engine::Shared<PlayerSkillCommand> Create();

    void Reset() override;
    void OnStart() override;
    eCommandState OnUpdate() override;
    void OnComplete() override;
    bool OnCommandEvent(eCommandEvent eventType, int EventKey) override;
    /// Turn, target pick, move, hit list and chained skill, in that order.
    void DoPrepare() override;
    void DoServer(std::int64_t handle, float x, float z) override;

    static void OnCommandHitEvent(const ConfigData::skillconfig* /*skillConfig*/, Creature& /*creature*/,
                                  const std::vector<CollideInfo>& /*targets*/) {}
    static void OnCommandKickEvent(int /*skillID*/, Creature& /*creature*/,
                                   const ConfigData::skillaction* /*mainAction*/,
                                   const std::vector<CollideInfo>& /*targets*/) {}

private:
    bool IsMountedMainPlayer() const;
    void PrepareSendAndBind();

    bool mIsCheckMount = false;
    int mSavedPriority = 0;
};

/// What a charge skill does once it is released; never created alone.
class PlayerSkillWithTimeCommand : public CastSkillWithTimeCommand {
public:
    PlayerSkillWithTimeCommand() : CastSkillWithTimeCommand(eCommandType::ePlayerSkillWithTimeCommand) {}

    static engine::Shared<PlayerSkillWithTimeCommand> Create();

    eCommandTag CommandTag() const override { return eCommandTag::eChannelSkill; }
    eCommandState OnUpdate() override;
    bool OnCommandEvent(eCommandEvent eventType, int EventKey) override;
    void DoPrepare() override;
    /// Sends the request, without touching the last attacked target.
    void DoServer(std::int64_t handle, float x, float z) override;

protected:
    explicit PlayerSkillWithTimeCommand(eCommandType type) : CastSkillWithTimeCommand(type) {}
};

/// A charge: its stages switch the tree every charge time, and the release casts the last one. Driven by
/// this client (`IsClient`) it sends the charge start and the release itself; driven by the server it
/// waits for the server's release.
class PlayerSkillCharged : public PlayerSkillWithTimeCommand {
public:
    enum class SpellChargeType : std::int32_t { eCharge = 0, ePowerup = 1 };

    PlayerSkillCharged() : PlayerSkillWithTimeCommand(eCommandType::ePlayerSkillCharged) {}

    static engine::Shared<PlayerSkillCharged> Create();

    eCommandTag CommandTag() const override { return eCommandTag::eChargeSkill; }
    bool IsCharging() const { return mIsCharging; }
    int CurrentChargeSkillID() const { return CurrentChargeSkillID_; }

    void Reset() override;
    void OnStart() override;
    void DoClient() override {}
    void DoBehavior() override;
    eCommandState OnUpdate() override;
    void OnComplete() override;
    bool SendMessage(eCommandMessage message, eCommandType type, int id, int param) override;
    /// `eChargeCast` switches the tree's stage to `param`.
    bool _SendMessage(eCommandMessage message, eCommandType type, int id, int param);
    /// The server released the charge; a point not above 0 keeps the creature where it is.
    void ServerChargeEnd(float x, float z);

private:
    void OnChargeUpdate();
    void ChargeCast();

    SpellChargeType mChargeType = SpellChargeType::eCharge;
    /// The stages still to come, earliest first.
    std::vector<ConfigData::chargedSkillInfo> ChainSkills;
    int CurrentChargeSkillID_ = -1;
    /// Unscaled seconds.
    float mStartChargeTime = 0;
    bool mIsCharging = false;
    int nChargeIndex = 0;
    /// The skill whose charge this is, whatever stage it has reached.
    int mChargedSkillID = 0;
};

}  // namespace GameLogic
