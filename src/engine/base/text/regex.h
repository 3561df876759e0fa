#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Views into the searched text, which must outlive them.
struct RegexMatch {
    /// In bytes.
    std::size_t position = 0;
    /// Group 0 is the whole match. A group that took no part is empty.
    std::vector<std::string_view> groups;

    std::string_view Text() const { return groups.front(); }
};

/// A Perl-style pattern over UTF-8 with Unicode classes. Malformed text matches nothing where it is
/// malformed, and a search that takes too many steps raises an error instead of hanging.
class Regex {
public:
    /// Raises FormatError.
    explicit Regex(std::string_view pattern);

    bool Matches(std::string_view text) const;
    std::optional<RegexMatch> Find(std::string_view text, std::size_t from = 0) const;
    std::vector<RegexMatch> FindAll(std::string_view text) const;
    std::string Replace(std::string_view text,
                        const std::function<std::string(const RegexMatch&)>& replacement) const;
    /// The replacement is taken as it stands.
    std::string Replace(std::string_view text, std::string_view replacement) const;

private:
    struct Program;
    std::shared_ptr<const Program> m_program;
};

}  // namespace engine
