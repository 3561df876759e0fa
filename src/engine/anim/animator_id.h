#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// The hash of a parameter's or a state's name. Make it once for a name that is used often:
///
///     constexpr AnimatorId kBreak = "tBreak";
class AnimatorId {
public:
    constexpr AnimatorId() = default;
    constexpr explicit AnimatorId(int hash) : m_hash(hash) {}
    constexpr AnimatorId(std::string_view name) : m_hash(HashOf(name)) {}
    constexpr AnimatorId(const char* name) : AnimatorId(std::string_view(name)) {}
    AnimatorId(const std::string& name) : AnimatorId(std::string_view(name)) {}

    constexpr int Hash() const { return m_hash; }

    friend bool operator==(AnimatorId, AnimatorId) = default;

private:
    /// FNV-1a.
    static constexpr int HashOf(std::string_view name) {
        std::uint32_t hash = 2166136261U;
        for (const char letter : name) {
            hash = (hash ^ static_cast<std::uint8_t>(letter)) * 16777619U;
        }
        return static_cast<int>(hash);
    }

    int m_hash = 0;
};

}  // namespace engine
