/*
 * Checks the table that ties the 192 shared variable keys, 0 to 191, to their texts and types. The
 * first test pins chosen keys and the answers for unknown ones; the second walks through the whole
 * range and back from text to key.
 */
#include "actions/runtime/action_define.h"

#include <set>

#include <gtest/gtest.h>

#include "engine/base/error.h"

namespace ActionSystem {
namespace {

TEST(ActionDefine, NamesAndTypesComeFromTheKeys) {
    EXPECT_EQ(ActionDefine::GetSharedVariablesIndex("#MOVETO"), 0);
    EXPECT_EQ(ActionDefine::GetSharedVariablesIndex("#END_CHARGE"), 15);
    // These two texts differ by an underscore only and must stay two keys.
    EXPECT_EQ(ActionDefine::GetSharedVariablesName(22), "#EFFECTHANDLE");
    EXPECT_EQ(ActionDefine::GetSharedVariablesName(191), "#EFFECT_HANDLE");
    // One key of each letter.
    const std::pair<std::int32_t, TypeIndex> typed[] = {
        {1, ActionDefine::TypeBool},         {12, ActionDefine::TypeFloat},
        {163, ActionDefine::TypeGameObject}, {22, ActionDefine::TypeLong},
        {155, ActionDefine::TypeInt32List},  {64, ActionDefine::TypeInt32},
        {74, ActionDefine::TypeString},      {0, ActionDefine::TypeVector3},
    };
    for (const auto& [key, type] : typed) {
        EXPECT_EQ(ActionDefine::GetSharedVariablesType(key), type) << key;
    }
    EXPECT_EQ(ActionDefine::GetSharedVariablesType("#POSEIDS"), ActionDefine::TypeInt32List);
    // 192 is one past the last key. A number out of range gives none or the empty text, while an
    // unknown text raises; the one below lacks its "#".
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
    // The set drops duplicates, so a smaller count would mean that two keys share a text.
    EXPECT_EQ(texts.size(), 192);
}

}  // namespace
}  // namespace ActionSystem
