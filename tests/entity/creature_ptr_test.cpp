/*
 * Pins the empty CreaturePtr as a value: invalid by both checks, without an object, and equal in
 * comparison and hash to a default one.
 */
#include "entity/creature/creature_ptr.h"

#include <unordered_set>

#include <gmock/gmock.h>

namespace {

TEST(CreaturePtr, TheEmptyHandleIsEveryDefaultOne) {
    EXPECT_FALSE(CreaturePtr::emptyptr.IsVaild());
    EXPECT_FALSE(CreaturePtr::emptyptr.IsVaildSafe());
    EXPECT_FALSE(CreaturePtr::emptyptr.Object());
    EXPECT_EQ(CreaturePtr(), CreaturePtr::emptyptr);
    EXPECT_TRUE(std::unordered_set<CreaturePtr>{CreaturePtr()}.contains(CreaturePtr::emptyptr));
}

}  // namespace
