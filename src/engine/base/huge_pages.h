#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The C library allocator's setting that backs its heap with transparent huge pages.
inline constexpr std::string_view kHugePagesTunable = "glibc.malloc.hugetlb=1";

/// Starts the program again in place, with the same arguments, once the allocator's settings ask for huge
/// pages; call it first thing in main, before any thread starts. A frame of hundreds of creatures reads their
/// bones, transforms and palettes over megabytes of heap, which pages of 4 kB spread over more pages than the
/// processor keeps translations of; with pages of 2 MB the same frame costs a good deal less.
///
/// The allocator reads its settings once, from GLIBC_TUNABLES, as the process starts: hence the new start.
/// Returns at once, changing nothing, when the settings already say whether to use huge pages
/// (GLIBC_TUNABLES=glibc.malloc.hugetlb=0 keeps them off), when the system offers none, when the allocator
/// is not the C library's (the sanitizers replace it) and under valgrind, which would lose the program at
/// the new start. Returns too when the new start fails, with the environment as it was.
void StartWithHugePages(char** argv);

/// The allocator's settings with huge pages added to `tunables` (GLIBC_TUNABLES, null when unset); none when
/// they already say whether to use them.
std::optional<std::string> TunablesWithHugePages(const char* tunables);

/// Whether the system's setting of transparent huge pages lets a program ask for them: `setting` is the text
/// of /sys/kernel/mm/transparent_hugepage/enabled, whose chosen mode stands in brackets.
bool OffersHugePages(std::string_view setting);

}  // namespace engine
