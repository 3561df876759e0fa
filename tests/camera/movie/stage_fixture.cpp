/*
 * Supplies the shared ground for the stage tests: game tables, one action tree, a figure that
 * records calls, and a builder for a two-actor stage. The constructor writes the tables and
 * registers the tree before a test makes its stage, and MakeStageOf then turns authored text into
 * nodes. StagedFigure logs what it is asked to wear or play, and tests reach that log through
 * Figure.
 */
#include "stage_fixture.h"

#include <fmt/format.h>

#include "actions/files/action_data_source.h"
#include "actions/runtime/action_group_pool.h"
#include "actor/model/body_parts.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "support/engine/bundle_builder.h"
#include "support/game/action_trees.h"
#include "support/game/table_builder.h"

namespace stage_testing {

// Lets the authored text name StagedFigure as a component type.
REGISTER_CLASS(StagedFigure, GameLogic::Creature);

// Keeps the call both as text and as an id with its game time, so that tests can check order as
// well as timing.
void StagedFigure::RunAnimator(int animationID, bool bLeaveState, float PlaySpeed) {
    calls.push_back(fmt::format("play {} leave {} speed {}", animationID, bLeaveState ? 1 : 0, PlaySpeed));
    animations.emplace_back(animationID, engine::Time::Now());
}

void StagedFigure::ChangeBody(std::int32_t bodyID) {
    calls.push_back(fmt::format("body {}", bodyID));
}

void StagedFigure::ChangeBodyPart(ActorSystem::eBodyParts part, std::int32_t partID) {
    calls.push_back(fmt::format("part {} {}", static_cast<int>(part), partID));
}

void StagedFigure::ChangeWeapon(std::int32_t new_value) {
    calls.push_back(fmt::format("weapon {}", new_value));
}

StageFixture::StageFixture() {
    support::WriteTable("alarmconfig", "[]");
    support::WriteTable("skilllookup", "[]");
    // Times are in milliseconds. In a delayTime pair the first number tells main (0) from extra
    // (1) actions and the second is the delay: 604 has its main action at 200 and its extra one at
    // 700.
    support::WriteTable("skillconfig", R"([
        {"id": 501, "name": "Slash", "behaviorTime": 1500},
        {"id": 502, "name": "Bite", "behaviorTime": 2000},
        {"id": 601, "name": "Wave", "behaviorid": 1, "behaviorTime": 2000, "mActionId": 11,
         "delayTime": [[0, 200], [0, 500]]},
        {"id": 602, "name": "Call", "behaviorid": 1, "mActionId": 12, "delayTime": [[0, 500]]},
        {"id": 603, "name": "Echo", "behaviorid": 1, "eActionId": [13], "delayTime": [[1, 300]]},
        {"id": 604, "name": "Roll", "behaviorid": 1, "mActionId": 11, "eActionId": [13],
         "delayTime": [[0, 200], [1, 700]]},
        {"id": 800, "name": "Quick", "behaviorTime": 800}])");
    SetDamageResult(3);
    // The name wave ties this row to the tree added below, and the #WAIT value of 2 fills the slot
    // of the same key in its Wait node.
    support::WriteTable("skill_behavior_config", R"([{"id": 1, "behavior": "wave",
        "fParam": [{"key": "#WAIT", "value": 2}]}])");
    ActionSystem::ActionGroupPool::Instance().AddActionDataSource(ActionSystem::ActionDataSource::FromBytes(
        support::ActionTreeFile(R"({"root": )" +
                                support::ActionNode("Wait", R"("slots": ["#WAIT"], "data": [{"bool": false},
                                    {"float": 0}, {"float": 0}])") +
                                "}"),
        "wave"));
}

// Rewrites the whole skillaction table, but just action 11 takes the given result type; 12 stays
// at 5 and 13 at 3. Doubled braces are literal ones for fmt.
void StageFixture::SetDamageResult(int resultType) {
    support::WriteTable(
        "skillaction",
        fmt::format(
            R"([{{"id": 11, "resultType": {}}}, {{"id": 12, "resultType": 5}}, {{"id": 13, "resultType": 3}}])",
            resultType));
}

// The type must be a class derived from MovieStage, since the result is looked up as one. The
// extra text is pasted straight after the ActorPlane entry, so if it is not empty it has to begin
// with a comma.
engine::Handle<GameLogic::MovieStage> StageFixture::MakeStageOf(const std::string& type,
                                                                const std::string& extra) {
    const std::string actor = R"({"name": "%s", "id": "%s", "position": [%d, 0, 0],
        "components": [{"type": "StagedFigure"}, {"type": "ActionManager"}, {"type": "MovieActor"}]})";
    std::string a = actor;
    std::string b = actor;
    // Each replace takes the first placeholder still left, so the name has to be filled in before
    // the id.
    const auto fill = [](std::string& text, const char* name, const char* id, const char* x) {
        text.replace(text.find("%s"), 2, name);
        text.replace(text.find("%s"), 2, id);
        text.replace(text.find("%d"), 2, x);
    };
    fill(a, "A", "a", "-1");
    fill(b, "B", "b", "1");
    const engine::Handle<engine::Node> root = support::Instantiate(
        R"({"name": "Stage", "components": [{"type": ")" + type +
        R"(", "Actors": ["#a@MovieActor", "#b@MovieActor"], "ActorPlane": "#plate@Transform")" + extra +
        R"(}], "children": [{"name": "Plate", "id": "plate", "position": [0, 1, 0], "children": [)" + a +
        ", " + b + "]}]}");
    return root->GetComponent<GameLogic::MovieStage>();
}

StagedFigure& StageFixture::Figure(const GameLogic::MovieStage& stage, int index) {
    // The cast to a reference throws std::bad_cast if the creature is not a StagedFigure.
    return dynamic_cast<StagedFigure&>(stage.CreatureAt(index));
}

}  // namespace stage_testing
