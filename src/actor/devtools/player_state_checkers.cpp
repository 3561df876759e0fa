/*
 * Makes the panel's clones mirror the main player by polling it frame by frame. One component
 * watches the player's main command and, on a new skill, gives each clone the matching skill of
 * its own vocation. The other compares positions between frames and passes on the step, the
 * heading and the run or stand animation. Both ask the registry for its live clones when they need
 * them, and keep only what tells a change from a state that goes on.
 */
#include "actor/devtools/player_state_checkers.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "actor/anim/actor_animation_id.h"
#include "actor/devtools/actor_clone_manager.h"
#include "config/models/skill_model.h"
#include "config/rows/combat/skill_rows.h"
#include "control/player/player_avatar_control.h"
#include "creatures/players/player_avatar.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/commands/command.h"
#include "entity/creature/creature.h"
#include "skills/commands/cast_skill_command.h"

namespace ActorSystem {
namespace {

using GameLogic::Creature;

constexpr float kNormalSpeed = 1.0f;

/// The panel's clones that the entity registry still finds, in creation order.
std::vector<engine::Handle<Creature>> FoundClones() {
    const engine::Handle<ActorCloneManager> manager = ActorCloneManager::Instance();
    return manager ? manager->FoundClones() : std::vector<engine::Handle<Creature>>();
}

}  // namespace

REGISTER_CLASS(CheckPlayerAIStateManager, engine::Component);
REGISTER_CLASS(CheckPlayerMoveStateManager, engine::Component);

void CheckPlayerAIStateManager::Describe(engine::Type<CheckPlayerAIStateManager>& type) {
    type.Field("skillList", &CheckPlayerAIStateManager::skillList);
}

void CheckPlayerAIStateManager::DidWake() {
    // Skills in the same column are counterparts: column 2 holds 3, 12 and 22 for vocations 0, 1
    // and 2. The rows must keep a common order, because CloneSkill carries only the column over.
    skillList = {
        {1, 2, 3, 4, 5, 6, 7, 8}, {10, 11, 12, 13, 14, 15, 16, 17}, {20, 21, 22, 23, 24, 25, 26, 27}};
}

void CheckPlayerAIStateManager::AllClonePlayerUseSkill() {
    for (const engine::Handle<Creature>& clone : FoundClones()) {
        if (const engine::Handle<GameLogic::PlayerAvatar> avatar = clone.As<GameLogic::PlayerAvatar>()) {
            avatar->StartNormalAttack();
        }
    }
}

void CheckPlayerAIStateManager::FrameStep() {
    const engine::Handle<Creature> player = GameState::PlayerAvatarControl::PlayerAvatar();
    if (!player) {
        return;
    }
    const GameLogic::Command* command = player->CurrentMainCommand();
    if (!command) {
        // Only a frame without a main command clears the flag. It stays set while a command lasts
        // over many frames, so that the skill is not cast again in each of them.
        isExcudeCommane = false;
        return;
    }
    // A charged skill is a command of another kind, and is not copied.
    if (command->CommandType() != GameLogic::eCommandType::ePlayerSkillCommand || isExcudeCommane) {
        return;
    }
    isExcudeCommane = true;
    // Relies on the kind check above, as a static_cast tests nothing.
    const auto& cast = static_cast<const GameLogic::CastSkillBase&>(*command);
    CloneSkill(cast.SkillID(), cast.SkillLevel());
}

void CheckPlayerAIStateManager::CloneSkill(int skill, int level) const {
    // Stays -1 for a skill outside the map, and then the clones are given the player's own skill
    // id.
    int position = -1;
    for (const std::vector<int>& row : skillList) {
        if (const auto found = std::find(row.begin(), row.end(), skill); found != row.end()) {
            position = static_cast<int>(found - row.begin());
            break;
        }
    }
    const engine::Handle<ActorCloneManager> manager = ActorCloneManager::Instance();
    for (const engine::Handle<Creature>& clone : FoundClones()) {
        // An earlier clone's cast may have reached a script that took this one away.
        if (!clone || !manager) {
            continue;
        }
        const auto vocation = manager->HandleToVocation().find(clone->Handle());
        const int row = vocation == manager->HandleToVocation().end() ? -1 : vocation->second;
        int cloned = skill;
        // For skill 12 the position is 2, so a clone of vocation 2 gets 22 and one of vocation 0
        // gets 3. Both indexes are checked because skillList is a public field whose rows may
        // differ in length.
        if (position >= 0 && row >= 0 && std::cmp_less(row, skillList.size()) &&
            std::cmp_less(position, skillList[row].size())) {
            cloned = skillList[row][position];
        }
        const ConfigData::skillconfig* config = ConfigData::SkillModel::Instance().GetSkill(cloned);
        if (!config) {
            continue;
        }
        // The clone's own mapped skill decides this, not the player's: with a moveCast of 0 the
        // clone's move command is ended before the cast.
        if (config->moveCast == 0) {
            clone->StopCommand(GameLogic::kMoveCommandLayer, nullptr);
        }
        const engine::Shared<GameLogic::CastSkillBase> command =
            GameLogic::CastSkillCommand::CreatePlayerSkillCommad(cloned, true);
        // Ending the move may have run code that removed the clone, so its handle is tested again.
        if (command && clone) {
            command->Init(*clone, cloned, level, 0, 0, 0, 0);
            clone->RunCommand(command);
        }
    }
}

void CheckPlayerMoveStateManager::Describe(engine::Type<CheckPlayerMoveStateManager>& /*type*/) {}

void CheckPlayerMoveStateManager::LateStep() {
    const engine::Handle<Creature> player = GameState::PlayerAvatarControl::PlayerAvatar();
    if (!player) {
        return;
    }
    const engine::Vector3 position = player->ThisTransform().Position();
    if (position != oldPos) {
        const engine::Vector3 moved = position - oldPos;
        // Stored even while there are no clones, so a clone made later is not moved by steps taken
        // before it existed.
        oldPos = position;
        const engine::Vector3 euler = player->ThisTransform().EulerAngles();
        // Read before the loop and left alone in it, so all clones of this pass start to run, and
        // later moving frames do not restart the animation.
        const bool starts = !isMove;
        for (const engine::Handle<Creature>& clone : FoundClones()) {
            // An earlier clone's animation may have reached a script that took this one away.
            if (!clone) {
                continue;
            }
            engine::Transform& transform = clone->ThisTransform();
            // Adding the step keeps each clone's place around the player: a player going from (0,
            // 0, 0) to (1, 0, 2) takes a clone from (3, 0, 0) to (4, 0, 2).
            transform.SetPosition(transform.Position() + moved);
            transform.SetEulerAngles(euler);
            clone->SetTargetDir(euler.y);
            if (starts && clone) {
                clone->RunAnimator(ActorAnimator::ActorAnimationID::eRun, false, kNormalSpeed);
            }
        }
        isMove = true;
    } else if (isMove) {
        // Runs on the first still frame after a move only, since isMove is cleared below.
        for (const engine::Handle<Creature>& clone : FoundClones()) {
            if (clone) {
                clone->RunAnimator(ActorAnimator::ActorAnimationID::eStand, false, kNormalSpeed);
            }
        }
        isMove = false;
    }
}

}  // namespace ActorSystem
