#include "actions/runtime/action_define.h"

#include <set>

#include <gtest/gtest.h>

#include "engine/base/error.h"

namespace ActionSystem {
namespace {

TEST(ActionDefine, NamesAndTypesComeFromTheKeys) {
    EXPECT_EQ(ActionDefine::GetSharedVariablesIndex("#MOVETO"), 0);
    EXPECT_EQ(ActionDefine::GetSharedVariablesIndex("#END_CHARGE"), 15);
    EXPECT_EQ(ActionDefine::GetSharedVariablesName(22), "#EFFECTHANDLE");
    EXPECT_EQ(ActionDefine::GetSharedVariablesName(191), "#EFFECT_HANDLE");
    EXPECT_EQ(ActionDefine::GetSharedVariablesType(64), TypeIndex::eTypeInt32);
    EXPECT_EQ(ActionDefine::GetSharedVariablesType(74), TypeIndex::eTypeString);
    EXPECT_EQ(ActionDefine::GetSharedVariablesType("#POSEIDS"), TypeIndex::eTypeInt32List);
    EXPECT_EQ(ActionDefine::GetSharedVariablesType(163), TypeIndex::eTypeGameObject);
    EXPECT_EQ(ActionDefine::GetSharedVariablesType(192), std::nullopt);
    EXPECT_EQ(ActionDefine::GetSharedVariablesName(-1), "");
    EXPECT_THROW(ActionDefine::GetSharedVariablesIndex("MOVETO"), engine::KeyError);
}

TEST(ActionDefine, EveryKeyHasItsOwnText) {
    std::set<std::string> texts;
    for (int key = 0; key < 192; ++key) {
        const std::string& text = ActionDefine::GetSharedVariablesName(key);
        ASSERT_EQ(text.front(), '#');
        EXPECT_EQ(ActionDefine::GetSharedVariablesIndex(text), key);
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), 192);
}

}  // namespace
}  // namespace ActionSystem
