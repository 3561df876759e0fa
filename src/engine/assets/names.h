#pragma once

#include <string_view>

namespace engine {

/// The pieces of "ui/icons.large.png": "ui/", "icons.large" and ".png". Views into the parsed text.
struct EntryPath {
    std::string_view folder;
    std::string_view name;
    std::string_view extension;

    static EntryPath Parse(std::string_view path);
};

/// The pieces of "ui/common.ab:button@Image". Views into the parsed text.
struct Reference {
    static constexpr std::string_view kBuiltIn = "builtin";

    /// Empty for the referrer's own bundle.
    std::string_view bundle;
    std::string_view target;
    /// A component's class, or empty.
    std::string_view component;

    static Reference Parse(std::string_view text);

    /// Whether the target is a node of the referrer's own tree, by id or by path.
    bool IsInner() const;
};

/// Whether it ends in ".ab".
bool IsBundleName(std::string_view name);

}  // namespace engine
