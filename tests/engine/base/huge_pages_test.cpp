#include "engine/base/huge_pages.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(HugePages, AreAddedToTheAllocatorsSettingsUnlessTheySayAlready) {
    struct Case {
        const char* given;
        std::optional<std::string> wanted;
    };
    const Case cases[] = {
        {nullptr, "glibc.malloc.hugetlb=1"},
        {"", "glibc.malloc.hugetlb=1"},
        {"glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
        // A name that only begins like it is another setting.
        {"glibc.malloc.hugetlbx=1", "glibc.malloc.hugetlbx=1:glibc.malloc.hugetlb=1"},
        {"glibc.malloc.hugetlb=1", std::nullopt},
        // Off by the user's choice stays off, wherever it stands among the others.
        {"glibc.malloc.hugetlb=0", std::nullopt},
        {"glibc.malloc.arena_max=2:glibc.malloc.hugetlb=0", std::nullopt},
        {"glibc.malloc.hugetlb=2:glibc.malloc.arena_max=2", std::nullopt},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(TunablesWithHugePages(test.given), test.wanted) << (test.given ? test.given : "unset");
    }
}

TEST(HugePages, AreAskedForWhereTheSystemLetsAProgramAsk) {
    EXPECT_TRUE(OffersHugePages("always [madvise] never\n"));
    EXPECT_TRUE(OffersHugePages("[always] madvise never\n"));
    EXPECT_FALSE(OffersHugePages("always madvise [never]\n"));
    // A system without the setting.
    EXPECT_FALSE(OffersHugePages(""));
}

}  // namespace
}  // namespace engine
