#include "engine/base/huge_pages.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace engine {
namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kAllocatorReplaced = true;
#else
constexpr bool kAllocatorReplaced = false;
#endif
#else
constexpr bool kAllocatorReplaced = false;
#endif

constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kHugePagesSetting = "/sys/kernel/mm/transparent_hugepage/enabled";

/// Valgrind preloads its own libraries, whose names start so, into the program it runs.
bool UnderValgrind() {
    const char* preloaded = std::getenv("LD_PRELOAD");
    return preloaded && std::string_view(preloaded).find("vgpreload") != std::string_view::npos;
}

/// The program's file by its own name, so that the new start keeps the process's name (the kernel names a
/// process after the file it starts), or the link to it where that file has gone since the start.
std::string ProgramFile() {
    constexpr const char* kLink = "/proc/self/exe";
    std::error_code error;
    const std::filesystem::path file = std::filesystem::read_symlink(kLink, error);
    return !error && std::filesystem::is_regular_file(file, error) ? file.string() : kLink;
}

std::string ReadSetting(const char* path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

std::optional<std::string> TunablesWithHugePages(const char* tunables) {
    if (!tunables || *tunables == '\0') {
        return std::string(kHugePagesTunable);
    }
    // Settings are "name=value" pairs apart by colons.
    const std::string_view given(tunables);
    const std::string_view name = kHugePagesTunable.substr(0, kHugePagesTunable.find('=') + 1);
    for (std::size_t at = 0; at <= given.size();) {
        const std::size_t end = std::min(given.find(':', at), given.size());
        if (given.substr(at, end - at).starts_with(name)) {
            return std::nullopt;
        }
        at = end + 1;
    }
    return std::string(given) + ':' + std::string(kHugePagesTunable);
}

bool OffersHugePages(std::string_view setting) {
    return setting.find("[always]") != std::string_view::npos ||
           setting.find("[madvise]") != std::string_view::npos;
}

void StartWithHugePages(char** argv) {
    if (kAllocatorReplaced || UnderValgrind()) {
        return;
    }
    const char* tunables = std::getenv(kTunables);
    const std::optional<std::string> wanted = TunablesWithHugePages(tunables);
    if (!wanted || !OffersHugePages(ReadSetting(kHugePagesSetting))) {
        return;
    }
    const std::optional<std::string> before = tunables ? std::optional<std::string>(tunables) : std::nullopt;
    if (setenv(kTunables, wanted->c_str(), 1) != 0) {
        return;
    }
    execv(ProgramFile().c_str(), argv);
    // Still here: the program goes on as it is.
    if (before) {
        setenv(kTunables, before->c_str(), 1);
    } else {
        unsetenv(kTunables);
    }
}

}  // namespace engine
