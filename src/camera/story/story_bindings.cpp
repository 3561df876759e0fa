/*
 * Opens the story system to Lua: its states as constants, its one instance as a static property,
 * and the calls that start, skip and dress a story. Nothing is adapted on the way, so scripts work
 * on the same members as the C++ code.
 */
#include "camera/story/story_system.h"
#include "creatures/trains/train.h"
#include "engine/lua/bindings.h"
#include "engine/scene/node.h"
#include "entity/creature/creature.h"

namespace GameLogic {

LUA_BINDINGS(lua) {
    using Story = StorySystem;
    // The states are constants of the class, so a script can compare CurrentStoryState or a
    // callback's result with them by name. Names such as ShowEnity, FroceEndTrain and
    // SetJumpPositon must stay as spelled, because scripts find the methods by these strings.
    // Instance wraps the singleton's reference in a handle.
    lua.Class<Story>("StorySystem")
        .Constant("eNone", Story::eNone)
        .Constant("eFail", Story::eFail)
        .Constant("eRunning", Story::eRunning)
        .Constant("eSuccess", Story::eSuccess)
        .Constant("eRepeat", Story::eRepeat)
        .Constant("eJump", Story::eJump)
        .StaticProperty("Instance", [] { return engine::Handle(&Story::Instance()); })
        .Method("StoryStart", &Story::StoryStart)
        .Method("IsPlayStory", &Story::IsPlayStory)
        .Method("IsPlayJump", &Story::IsPlayJump)
        .Method("StoryEnv", &Story::StoryEnv)
        .Method("HideEntity", &Story::HideEntity)
        .Method("AddEntityToHide", &Story::AddEntityToHide)
        .Method("ShowEnity", &Story::ShowEnity)
        .Method("AddEffectID", &Story::AddEffectID)
        .Method("ClearEffects", &Story::ClearEffects)
        .Method("StartBlackSide", &Story::StartBlackSide)
        .Method("EndBlackSide", &Story::EndBlackSide)
        .Method("ShowNormals", &Story::ShowNormals)
        .Method("ShowNormalGUI", &Story::ShowNormalGUI)
        .Method("OnClickSkipBtn", &Story::OnClickSkipBtn)
        .Method("FroceEndTrain", &Story::FroceEndTrain)
        .Method("SetTrain", &Story::SetTrain)
        .Method("StartBlockUI", &Story::StartBlockUI)
        .Method("SetJumpPositon", &Story::SetJumpPositon)
        .Method("SetStoryState", &Story::SetStoryState)
        .Field("CurrentStoryState", &Story::CurrentStoryState)
        .Field("StoryID", &Story::StoryID)
        .Field("JumpUIMaskValue", &Story::JumpUIMaskValue)
        .Field("mIsShowJumpBlockUI", &Story::mIsShowJumpBlockUI);
}

}  // namespace GameLogic
