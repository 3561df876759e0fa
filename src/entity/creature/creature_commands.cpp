/*
 * Runs a creature's commands, at most one per layer of mCommandLayers, with a move layer beside
 * the main one. Entry points check whether the creature may act, set up a command and pass it to
 * RunCommand, which stops the layer's holder and wakes the newcomer; OnCommandUpdate then steps
 * the layers and finishes those that end. A command leaves its layer and is marked as leaving
 * before its closing callbacks, and is despawned last. InitialBehaviorTree or
 * CreateMainActionManagerInRuntime must make the layers first, or commands are ignored. Action
 * managers and the shared list of walkers are handled here too.
 */
#include <algorithm>
#include <utility>

#include "actions/runtime/action_manager.h"
#include "actions/setup/action_system_config.h"
#include "camera/story/story_system.h"
#include "config/models/skill_tables.h"
#include "control/commands/dead_command.h"
#include "control/commands/life_commands.h"
#include "control/commands/reaction_commands.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "entity/commands/movement_commands.h"
#include "entity/creature/creature.h"
#include "net/attributes/entity_attr.h"
#include "scene/helpers/map_helper.h"
#include "skills/commands/player_skill_commands.h"

namespace GameLogic {

namespace {

bool Ends(eCommandState state) {
    return state == eCommandState::eFail || state == eCommandState::eSuccess;
}

/// The squared ground distance within which a walk already goes where it is asked to.
constexpr float kSameWalkTargetSqr = 0.625f;
constexpr int kHitReactAnimationID = 1040;
/// The common behaviour of a hit reaction.
constexpr int kHitReactBehaviorID = 10;

// Tests the class, not the command type, so whatever derives from CastSkillBase counts as a cast.
bool IsSkillCast(const Command& command) {
    return dynamic_cast<const CastSkillBase*>(&command) != nullptr;
}

/// Takes the command out of its layer and ends it as stopped. Out of line, so that a stop of an empty layer
/// costs only its tests.
[[gnu::noinline]] void StopHeldCommand(engine::Shared<Command>& slot, Command* stopByCommand) {
    // The layer is emptied before the callbacks, so a command started from OnStop finds it free.
    // The local share keeps the old command alive until it is despawned.
    const engine::Shared<Command> command = std::exchange(slot, nullptr);
    command->MarkLeaving();
    command->OnStop(stopByCommand);
    command->OnComplete();
    command->Despawn();
}

}  // namespace

// Running, stopping and updating.

void Creature::RunCommand(engine::Shared<Command> command) {
    // A null command, or a creature that has no layers yet, is passed over without an error.
    if (!command || mCommandLayers.empty()) {
        return;
    }
    // A script may have kept a command after it ended: back in the pool, it is another builder's to take.
    // Told of the end while the command is on its way there, it would place the command in a layer just
    // before the pool takes it.
    if (command->IsFree() || command->IsLeaving()) {
        throw engine::Error("RunCommand: command {0} has ended and is back in the pool",
                            static_cast<int>(command->CommandType()));
    }
    // Given again, the command that holds a layer would be stopped into the pool and woken in its layer.
    if (std::ranges::find(mCommandLayers, command) != mCommandLayers.end()) {
        return;
    }
    const int layer = command->CommandLayer();
    // A creature made with one layer has just layer 0, so a command for layer 1 is ignored here.
    if (layer >= CommandLayerCount()) {
        return;
    }
    StopCommand(layer, command.get());
    // Fetched after the stop, not before: a callback may have rebuilt the vector, which would
    // leave an earlier reference dangling.
    engine::Shared<Command>& slot = engine::At(mCommandLayers, layer);
    // A script told of the stop may have run a command into this layer already: that one ends here as
    // replaced, without a further notification that could start yet another.
    if (const engine::Shared<Command> early = std::exchange(slot, nullptr); early && early != command) {
        early->MarkLeaving();
        early->DOStopActionManager();
        early->OnComplete();
        early->Despawn();
    }
    // The slot is filled before OnAwake, so code reached from the waking sees this command as the
    // holder and can stop or replace it in the usual way.
    slot = command;
    WakeFrameStep();
    command->OnAwake();
}

// stopByCommand is the successor when RunCommand makes room for one, and null when the layer is
// simply to be emptied.
void Creature::StopCommand(int commandLayer, Command* stopByCommand) {
    // Without layers there is nothing to stop, whatever the index; with them a negative one is an error.
    if (mCommandLayers.empty() || commandLayer >= CommandLayerCount()) {
        return;
    }
    // Most stops find the layer empty: nothing to take out of it, nor to let go of.
    if (engine::Shared<Command>& slot = engine::At(mCommandLayers, commandLayer)) {
        StopHeldCommand(slot, stopByCommand);
    }
}

void Creature::OnCommandUpdate() {
    // The size is read again on each round, since an update may rebuild the layers.
    for (std::size_t i = 0; i < mCommandLayers.size(); ++i) {
        // Held to the end of the step: the pool may be cleared, or the layer emptied, inside the update.
        const engine::Shared<Command> command = mCommandLayers[i];
        if (!command) {
            continue;
        }
        // Noted before the update, because a pooled object can return to the same slot under an
        // equal pointer; the life number tells the two uses apart.
        const std::uint32_t life = command->Life();
        if (!Ends(command->Update())) {
            continue;
        }
        // Stopped or replaced during its own update, it was finished by its stopper; what holds the slot now
        // is another command, or this object in a later use.
        if (i >= mCommandLayers.size() || mCommandLayers[i] != command || command->Life() != life) {
            continue;
        }
        // The same order as in StopHeldCommand, but with OnEnd in place of OnStop: this command
        // finished by itself and was not interrupted.
        mCommandLayers[i] = nullptr;
        command->MarkLeaving();
        command->OnEnd();
        command->OnComplete();
        command->Despawn();
    }
}

// Idle is played only if asked for, and then only when no main command holds the creature, an
// animation is set and it is alive. Otherwise it would cut into a cast or bring a dead creature to
// its feet.
void Creature::StopMoveCommand(bool restoreIdle) {
    StopCommand(kMoveCommandLayer, nullptr);
    // The plain reads first: whether the creature is dead may ask its record.
    if (restoreIdle && !CurrentMainCommand() && CurrentAnimationID() > 0 && !IsDead()) {
        RunAnimator(Command::cIdleAnimationID, false, 1);
    }
}

void Creature::StopAllCommands() {
    // The main layer is emptied directly, and movement goes through StopMove; there is no loop
    // over further layers.
    StopCommand(kMainCommandLayer, nullptr);
    StopMove(true, true);
}

void Creature::CheckCommandInRuntime(int id) {
    throw engine::Error("CheckCommandInRuntime({0}) is not implemented", id);
}

// Queries.

Command* Creature::CurrentMainCommand() const {
    // The pointer is borrowed from the layer. A caller that goes on to run code able to stop the
    // command must take a share first, as CommandHitReact does.
    return mCommandLayers.empty() ? nullptr : mCommandLayers[kMainCommandLayer].get();
}

// A command that is ready for the next one counts as none here, though it still holds its layer
// until it is stopped or ends.
Command* Creature::RunningMainCommand() const {
    Command* command = CurrentMainCommand();
    return command && !command->IsReadyForNextCommand() ? command : nullptr;
}

int Creature::RunningMainCommandType() const {
    const Command* command = RunningMainCommand();
    return command ? static_cast<int>(command->CommandType()) : static_cast<int>(eCommandType::eInvalid);
}

CastSkillBase* Creature::RunningSkillCommand() const {
    return dynamic_cast<CastSkillBase*>(RunningMainCommand());
}

// Unlike the main layer's query this makes no test of readiness: whatever holds the move layer is
// returned.
Command* Creature::RunningMoveCommand() const {
    return CommandLayerCount() > kMoveCommandLayer ? mCommandLayers[kMoveCommandLayer].get() : nullptr;
}

// Compares on the ground plane and ignores height. A target at x 3, z 4 and an order to x 3.5, z
// 4.5 are 0.25 + 0.25 = 0.5 apart when squared, which is within a limit of 0.625.
bool Creature::IsWalkingTo(engine::Vector3 pos, float srqMagnitude) const {
    const Command* move = RunningMoveCommand();
    const IMovementCommands* kinds = IMovementCommands::Installed();
    if (!move || !kinds) {
        return false;
    }
    const std::optional<engine::Vector3> target = kinds->PathWalkTarget(*move);
    if (!target) {
        return false;
    }
    const float dx = target->x - pos.x;
    const float dz = target->z - pos.z;
    return dx * dx + dz * dz <= srqMagnitude;
}

bool Creature::CanOverrideCommand(int p) const {
    const Command* running = RunningMainCommand();
    // Equal priority is enough: a running command of priority 5 gives way to 5 or more but not to
    // 4.
    return !running || p >= running->GetPriority();
}

// Entry points.

bool Creature::RunWalkCommand(engine::Vector3 target, int /*animatorID*/) {
    IMovementCommands* kinds = IMovementCommands::Installed();
    if (!kinds) {
        return false;
    }
    // The caller's height stays in use where no ground is detected.
    float height = target.y;
    if (DetectGround(target.x, target.z, height)) {
        target.y = height;
    }
    // Checked before the command is built and run, so an order without a path leaves the present
    // walk going.
    if (!FindPath(target)) {
        return false;
    }
    RunCommand(kinds->PathWalk(*this, target));
    return true;
}

// Arrival and an equal target are answered first, before death, CanWalk or the main command are
// looked at. A repeated order therefore succeeds even where a new walk would be refused.
eWalkCommandResult Creature::CommandWalk(engine::Vector3 pos, int animatorID) {
    if (Position2DEquals(pos) && !IsMoving()) {
        return eWalkCommandResult::eArrived;
    }
    // The limit of 0.625 is a distance of about 0.79. Orders that close to the present target keep
    // the walk instead of restarting it.
    if (IsWalkingTo(pos, kSameWalkTargetSqr)) {
        return eWalkCommandResult::eOK;
    }
    if (IsDead() || !CanWalk()) {
        return eWalkCommandResult::eError;
    }
    if (Command* main = CurrentMainCommand()) {
        if (IsSkillCast(*main)) {
            if (!main->IsReadyForNextCommand()) {
                return eWalkCommandResult::eBlockBySkill;
            }
            // The cast has reached the point where something else may follow. It is stopped unless
            // it allows walking, in which case it runs on beside the walk.
            if (!main->CanWalk()) {
                StopCommand(kMainCommandLayer, nullptr);
            }
        } else if (!main->IsReadyForNextCommand() &&
                   main->GetPriority() > static_cast<int>(eCommandPriority::eWalk)) {
            // Another kind of command blocks the walk only while it is unfinished and ranks above
            // eWalk; at equal rank the walk goes ahead.
            return eWalkCommandResult::eError;
        }
    }
    if (MoveSpeed() == 0) {
        return eWalkCommandResult::eError;
    }
    return RunWalkCommand(pos, animatorID) ? eWalkCommandResult::eOK : eWalkCommandResult::eError;
}

eWalkCommandResult Creature::CommandWalkXZ(float x, float y, float z, int animatorID) {
    float height = 0;
    if (DetectGround(x, z, height)) {
        // The given y counts only where no ground is found.
        y = height;
    }
    return CommandWalk(engine::Vector3(x, y, z), animatorID);
}

// Folds the result into a yes or no: being there already counts as success, while a blocking skill
// and an error both give false.
bool Creature::Walk(engine::Vector3 pos, int animatorID) {
    const eWalkCommandResult result = CommandWalk(pos, animatorID);
    return result == eWalkCommandResult::eArrived || result == eWalkCommandResult::eOK;
}

bool Creature::CommandServerWalk(engine::Vector3 pos, int /*animatorID*/, bool /*IsDirectional*/) {
    return ServerMove(pos);
}

bool Creature::CommandServerShiftMove(engine::Vector3 pos, int /*animatorID*/, bool /*IsDirectional*/) {
    return ServerMove(pos);
}

// Makes none of CommandWalk's checks for death, speed or path, and answers true even when no
// movement commands are installed.
bool Creature::ServerMove(engine::Vector3 pos) {
    // Only a skill cast lets the creature walk beside it: every other kind answers CanWalk false.
    if (const Command* main = CurrentMainCommand(); main && !main->CanWalk()) {
        StopCommand(kMainCommandLayer, nullptr);
    }
    if (IMovementCommands* kinds = IMovementCommands::Installed()) {
        RunCommand(kinds->ServerMove(*this, pos));
    }
    return true;
}

bool Creature::CommandTeleport(float x, float y, int extraid, int bid, int dir, bool isTeleportPoint) {
    // Set before the command runs, and held until OnCommandTeleportComplete clears it.
    SetAbnormalCondition(eAbnormalConditions::eTeleported, true, true);
    if (IMovementCommands* kinds = IMovementCommands::Installed()) {
        RunCommand(kinds->Teleport(*this, x, y, extraid, bid, dir, isTeleportPoint));
    }
    return true;
}

void Creature::OnCommandTeleportComplete() {
    GameLogic::StorySystem::Instance().SetStoryState(GameLogic::StorySystem::eSuccess);
    SetAbnormalCondition(eAbnormalConditions::eTeleported, false, true);
}

// Writes x and z on success alone; when it answers false the caller's values are unchanged.
bool Creature::GetKickable(engine::Vector3 dst, float kickout, float& x, float& z) {
    if (!IsKickable()) {
        return false;
    }
    engine::Vector3 end{0, 0, 0};
    if (!Helpers::MapHelper::PushOrPullPosition(GetPosition3D(), dst, kickout, true, end)) {
        return false;
    }
    x = end.x;
    z = end.z;
    return true;
}

bool Creature::CommandTeleportDistance(engine::Vector3 dst, int skid, int bid, float kickout, float& x,
                                       float& z) {
    if (!GetKickable(dst, kickout, x, z)) {
        return false;
    }
    // The ground z goes in as the teleport's second coordinate. The caller also gets the landing
    // point back through x and z.
    CommandTeleport(x, z, skid, bid, -1, false);
    return true;
}

bool Creature::CommandBeCapture(int bid, float /*killTime*/) {
    const engine::Shared<AnyCommand> command = AnyCommand::Create();
    command->Init(*this, bid, 0, 0);
    RunCommand(command);
    return true;
}

void Creature::CommandCollection(int nActionID) {
    const engine::Shared<CollectCommand> command = CollectCommand::Create();
    command->Init(*this, nActionID, 0, 0);
    RunCommand(command);
}

bool Creature::CommandAny(int id, int p, AnyCommand::UpdateCallback updatecallback,
                          AnyCommand::CompleteCallback endcallback,
                          AnyCommand::CompleteCallback completecallback) {
    const engine::Shared<AnyCommand> command = AnyCommand::Create();
    command->Init(*this, id, p, 0);
    // The callbacks go in before RunCommand, which wakes the command at once. Empty ones are not
    // set.
    if (updatecallback) {
        command->SetUpdateCallback(std::move(updatecallback));
    }
    if (endcallback) {
        command->SetEndCallback(std::move(endcallback));
    }
    if (completecallback) {
        command->SetCompleteCallback(std::move(completecallback));
    }
    RunCommand(command);
    return true;
}

void Creature::CommandHitReact(bool /*hitFlow*/) {
    // A busy creature lets its running command answer the hit, and the separate reaction is not
    // started; otherwise it would replace the command it interrupts.
    if (Command* running = RunningMainCommand()) {
        // The event may end the command and empty its layer, so a share holds it until the call
        // returns.
        const engine::Shared<Command> keep = engine::ShareOf(*running);
        running->OnCommandEvent(eCommandEvent::eHitRecat, 0);
        return;
    }
    const engine::Shared<HitReactCommand> command = HitReactCommand::Create();
    command->Init(*this, kHitReactBehaviorID, 0, 0);
    command->SetCommandTag(eCommandTag::eHitReact);
    RunCommand(command);
}

void Creature::DOHitReactAnimation(bool /*hitFlow*/) {
    RunAnimator(kHitReactAnimationID, false, 1);
}

void Creature::DoNormalCommandDead(float /*kick*/, bool dispear, bool isBaiShi, float delayRemove,
                                   std::int64_t killer) {
    const engine::Shared<DeadCommand> command = DeadCommand::Create();
    // The flag selects which of the creature's two behaviours the command plays.
    command->Init(*this, dispear ? mDisappearBehavior : mDeadBehavior,
                  static_cast<int>(eCommandPriority::eDead), 0, 0, 0, 0, isBaiShi, delayRemove, killer);
    RunCommand(command);
}

// Movement is stopped before the dead command starts. mIsDeadCommandRunning then stays set until
// OnCommandDeadComplete, which also drops the target, and the shadow comes back with
// CommandRelive.
bool Creature::CommandDead(float kick, bool dispear, std::int64_t killer) {
    SetHUDVisible(false);
    StopMove(false, true);
    DoNormalCommandDead(kick, dispear, false, 0, killer);
    mIsDeadCommandRunning = true;
    SetShadowVisible(false);
    return true;
}

void Creature::OnCommandDeadComplete() {
    SetCurrentTarget(std::int64_t{0}, true);
    mIsDeadCommandRunning = false;
}

bool Creature::CommandRelive() {
    SetShadowVisible(true);
    return true;
}

bool Creature::CommandSkill(int /*skillID*/, int /*skillLevel*/, bool /*isChainSkill*/,
                            std::int64_t /*targetHandle*/, float /*targetX*/, float /*targetZ*/) {
    return true;
}

// A cast takes one of three ways: a triggered skill runs outside the layers, a charge in progress
// is released, and anything else becomes a new command. The one case that answers false is a skill
// without a row.
bool Creature::CommandServerSkill(int skillID, int skillLevel, std::int64_t targetHandle, float moveX,
                                  float moveZ, float chargeTime, int moveType) {
    const ConfigData::skillconfig* row = ConfigData::SkillTables::Instance().skillConfig.Get(skillID);
    if (!row) {
        engine::LogError("技能ID 未配置ID={0}", skillID);
        return false;
    }
    if (row->triggeredSkillBehavior != 0) {
        if (row->moveCast == 0) {
            StopMove(false, true);
        }
        const engine::Shared<CastTriggeredSkill> triggered = CastTriggeredSkill::Create();
        triggered->Init(*this, skillID, skillLevel, targetHandle, moveX, moveZ);
        // Woken directly and not through RunCommand, so it takes no layer and the main command
        // goes on undisturbed.
        triggered->OnAwake();
        return true;
    }
    // Only a charge still in progress takes the server's cast as its release: a released one ends with its
    // tree, and the next cast replaces it.
    if (const engine::Shared<Command> main =
            mCommandLayers.empty() ? nullptr : mCommandLayers[kMainCommandLayer]) {
        if (auto* charged = dynamic_cast<PlayerSkillCharged*>(main.get()); charged && charged->IsCharging()) {
            // The charge already holds the main layer, so it receives the server's coordinates and
            // no second command is made.
            charged->ServerChargeEnd(moveX, moveZ);
            return true;
        }
    }
    // A row with moveCast 0 ends the walk before the cast; creatures of TYPE_OBJ are exempt.
    if (row->moveCast == 0 && EntityType() != ConfigData::eEntityType::TYPE_OBJ) {
        StopMove(false, true);
    }
    OnSkillUse_END(skillID, engine::Time::Unscaled(), true);
    const engine::Shared<CastSkillBase> command = CastSkillCommand::CreateSkillCommad(skillID, chargeTime);
    command->Init(*this, skillID, skillLevel, targetHandle, moveX, moveZ,
                  static_cast<std::uint8_t>(moveType));
    RunCommand(command);
    return true;
}

// Unlike the server's path this one asks first whether the skill is usable. A chain skill skips
// that test. Otherwise a skill with no usage entry answers true without a cast, and one that is
// not usable answers false.
bool Creature::CommandClientSkill(int skillID, int skillLevel, bool isChainSkill, std::int64_t targetHandle,
                                  float targetX, float targetZ, float /*chargeTime*/) {
    const engine::Shared<SkillUsage> usage = FindUsableSkill(skillID);
    const ConfigData::skillconfig* row = ConfigData::SkillTables::Instance().skillConfig.Get(skillID);
    if (!isChainSkill) {
        if (!usage) {
            return true;
        }
        if (!IsSkillUsable(*usage, EntityType() == ConfigData::eEntityType::TYPE_MAIN_PLAYER)) {
            return false;
        }
    }
    // A missing row is treated like moveCast 0, so the walk stops.
    if (!row || row->moveCast == 0) {
        StopCommand(kMoveCommandLayer, nullptr);
    }
    const engine::Shared<CastSkillBase> command = CastSkillCommand::CreatePlayerSkillCommad(skillID, true);
    command->Init(*this, skillID, skillLevel, targetHandle, targetX, targetZ, 0);
    RunCommand(command);
    return true;
}

bool Creature::OnCommandEvent(eCommandEvent eventType, int paramID) {
    // The event may stop this very command; the share keeps it valid until the answer is back.
    // With no main command the answer is false.
    const engine::Shared<Command> command =
        mCommandLayers.empty() ? nullptr : mCommandLayers[kMainCommandLayer];
    return command ? command->OnCommandEvent(eventType, paramID) : false;
}

void Creature::SendCommandMessage(eCommandType type, eCommandMessage msg, int id, int param) {
    // A message may end or replace commands: the layers are walked as they were.
    const std::vector<engine::Shared<Command>> layers = mCommandLayers;
    for (const engine::Shared<Command>& command : layers) {
        if (command) {
            command->SendMessage(msg, type, id, param);
        }
    }
}

// Position orders.

void Creature::SetLocationXZCMeter(int nx, int nz) {
    // The record keeps whole centimetres, with the ground z in its y, while the scene uses metres:
    // 250 and 1000 become 2.5 and 10. Without a record the creature is still moved.
    if (const engine::Shared<NetWorkUnit::entity_attr>& attr = EntityAttr()) {
        attr->set_x(nx);
        attr->set_y(nz);
    }
    _SetLocationXZ(static_cast<float>(nx) * 0.01f, static_cast<float>(nz) * 0.01f);
}

// Action managers.

engine::Handle<ActionSystem::ActionManager> Creature::InitialBehaviorTree(int count) {
    // A count below 1 changes nothing: the present layers and the manager stay as they are.
    if (count < 1) {
        return nullptr;
    }
    // Whatever the old layers hold is stopped rather than dropped in the middle of its use.
    for (int layer = 0; layer < CommandLayerCount(); ++layer) {
        StopCommand(layer, nullptr);
    }
    // Leaves exactly count empty layers, whatever the number was before.
    mCommandLayers.assign(static_cast<std::size_t>(count), nullptr);
    if (!mMainActionManager) {
        mMainActionManager = GetNode().AddComponent<ActionSystem::ActionManager>();
    }
    return mMainActionManager;
}

// Fills in only what is missing. Existing layers keep their commands, whereas InitialBehaviorTree
// stops them and starts over.
void Creature::CreateMainActionManagerInRuntime(int count) {
    if (mCommandLayers.empty() && count > 0) {
        mCommandLayers.assign(static_cast<std::size_t>(count), nullptr);
    }
    if (!mMainActionManager) {
        mMainActionManager = GetNode().AddComponent<ActionSystem::ActionManager>();
    }
}

engine::Handle<ActionSystem::ActionManager> Creature::SetupActionManager(int btype, int behaviorid) {
    const ConfigData::common_behavior_config* row =
        ActionSystem::ActionSystemConfig::Instance().commonBehaviorConfig.Get(behaviorid);
    ActionSystem::ActionManager* manager = mMainActionManager.Get();
    // Tested before anything is switched off, so an unknown behaviour leaves the present one
    // running.
    if (!row || !manager) {
        engine::LogError("unable to load behavoir {0} {1}", btype, behaviorid);
        return nullptr;
    }
    // The old behaviour is switched off before its actions are replaced. The manager is returned
    // disabled, and the caller has to enable it, as DoBehavior does.
    manager->DisableAction();
    ActionSystem::ActionSystemConfig::SetupCommon(*manager, *row);
    return mMainActionManager;
}

bool Creature::DoBehavior(int btype, int behaviorid) {
    const engine::Handle<ActionSystem::ActionManager> manager = SetupActionManager(btype, behaviorid);
    if (!manager) {
        return false;
    }
    manager->EnableAction();
    return true;
}

// Prefers a manager that is not running. If all are busy it adds one, or, once the list is over
// its limit, interrupts the one that was enabled longest ago.
engine::Handle<ActionSystem::ActionManager> Creature::GetRuntimeActionManager(int tag) {
    // Drops managers that no longer exist, so that the loop may dereference each handle and the
    // size counts live ones.
    std::erase_if(mRuntimeActionManager, [](const auto& manager) { return !manager; });
    ActionSystem::ActionManager* earliest = nullptr;
    for (const engine::Handle<ActionSystem::ActionManager>& handle : mRuntimeActionManager) {
        ActionSystem::ActionManager& manager = *handle;
        if (manager.CurrentActionStatus() != ActionSystem::ActionStatus::Running) {
            return handle;
        }
        if (!earliest || manager.EnableTime < earliest->EnableTime) {
            earliest = &manager;
        }
    }
    // The test is for more than the limit: with a limit of 3, a fourth manager is still added, and
    // the next request while all four run takes over the earliest.
    if (earliest && static_cast<int>(mRuntimeActionManager.size()) > MaxRuntimeActionManagerCount) {
        earliest->DisableAction();
        earliest->CommandTag = tag;
        return earliest;
    }
    const engine::Handle<ActionSystem::ActionManager> added =
        GetNode().AddComponent<ActionSystem::ActionManager>();
    added->CommandTag = tag;
    mRuntimeActionManager.push_back(added);
    return added;
}

void Creature::DisableRuntimeActionManager() {
    for (const engine::Handle<ActionSystem::ActionManager>& manager : mRuntimeActionManager) {
        if (manager) {
            // The managers stay in the list, where GetRuntimeActionManager can find them again
            // once they have stopped running.
            manager->DisableAction();
        }
    }
}

// Movement reports.

void Creature::SendMoveToServer(engine::Vector3 src, engine::Vector3 target, bool stopMove) {
    EntityUtils::SendMoveToServer(*this, src, target, stopMove);
}

void Creature::SendStopMoveToServer() {
    const engine::Vector3 position = GetPosition3D();
    // Source and target are the same point. EntityUtils does not pass the stop flag on, so a move
    // of no length is what the movement commands receive.
    SendMoveToServer(position, position, true);
}

void Creature::SendNextPosToServer(engine::Vector3 StartPos) {
    IMovementCommands* kinds = IMovementCommands::Installed();
    // The count is checked before the index, as a creature may have been made without a move
    // layer.
    if (!kinds || CommandLayerCount() <= kMoveCommandLayer) {
        return;
    }
    if (const engine::Shared<Command> move = mCommandLayers[kMoveCommandLayer]) {
        kinds->SendNextPos(*move, StartPos);
    }
}

// Reports the main player and the player's pet; for other kinds of entity nothing is sent. The
// pet's report also names its handle.
void EntityUtils::SendMoveToServer(Creature& c, engine::Vector3 src, engine::Vector3 target,
                                   bool /*stopMove*/) {
    IMovementCommands* kinds = IMovementCommands::Installed();
    if (!kinds) {
        return;
    }
    if (c.EntityType() == ConfigData::eEntityType::TYPE_MAIN_PLAYER) {
        kinds->MovePlayer(src, target);
    } else if (c.EntityType() == ConfigData::eEntityType::TYPE_PLAYER_PET) {
        kinds->MovePet(c.Handle(), src, target);
    }
}

// Made on first use and shared by all creatures. It holds weak pointers, so an entry does not show
// that its creature still lives.
std::vector<CreaturePtr>& EntityUtils::sWalkingCreatures() {
    static std::vector<CreaturePtr> walkers;
    return walkers;
}

void EntityUtils::RegWalker(Creature& cc) {
    const CreaturePtr& walker = cc.ThisWeakPtr();
    if (!walker.IsVaild()) {
        return;
    }
    std::vector<CreaturePtr>& walkers = sWalkingCreatures();
    // Entered once at most, so StopWalkers does not tell the same creature twice.
    if (std::find(walkers.begin(), walkers.end(), walker) == walkers.end()) {
        walkers.push_back(walker);
    }
}

void EntityUtils::UnRegWalker(Creature& cc) {
    // A creature that was not registered is simply not found.
    std::erase(sWalkingCreatures(), cc.ThisWeakPtr());
}

void EntityUtils::StopWalkers() {
    // A copy, because the event may register or unregister walkers while the loop runs.
    const std::vector<CreaturePtr> walkers = sWalkingCreatures();
    for (const CreaturePtr& walker : walkers) {
        // Creatures that have gone since they registered are skipped here, and their entries are
        // dropped at the end with the rest.
        if (!walker.IsVaildSafe()) {
            continue;
        }
        const engine::Handle<Creature> creature = walker.Object();
        creature->OnEntityEvent(eEntityEvent::eObstacleChange);
        // Tested again after the event, which may have removed the creature or given its object a
        // new life.
        if (creature && walker.IsVaild()) {
            creature->StopMove(true, true);
        }
    }
    // Walkers that scripts registered while being told stay registered.
    std::erase_if(sWalkingCreatures(), [&walkers](const CreaturePtr& walker) {
        return std::find(walkers.begin(), walkers.end(), walker) != walkers.end();
    });
}

}  // namespace GameLogic
