/*
 * Recovers enumerator names from the compiler's spelling of a template argument list, where an
 * item's place alone tells its value.
 */
#include "engine/base/enum_names.h"

#include <cctype>

namespace engine {
namespace {

/// "Color::Red" gives "Red"; a cast such as "(Color)7" gives nothing.
std::string_view EnumeratorName(std::string_view spelling) {
    // Without a separator the search gives npos, and adding 1 wraps to 0, which keeps the whole
    // spelling.
    const std::string_view name = spelling.substr(spelling.find_last_of(":) ") + 1);
    const bool is_identifier = !name.empty() && (std::isalpha(name.front() & 0xFF) || name.front() == '_');
    return is_identifier ? name : std::string_view();
}

}  // namespace

std::vector<Enumerator> detail::ParseEnumerators(std::string_view spelling) {
    constexpr std::string_view kListStart = "= <";
    std::vector<Enumerator> enumerators;
    int value = kFirstNamedValue;
    int depth = 0;
    std::size_t start = spelling.find(kListStart) + kListStart.size();
    for (std::size_t at = start; at < spelling.size() && depth >= 0; ++at) {
        const char letter = spelling[at];
        depth += letter == '<' || letter == '(';
        depth -= letter == '>' || letter == ')';
        // The list's own closing bracket takes the depth to -1, which ends the last item and then
        // the loop.
        if (depth < 0 || (depth == 0 && letter == ',')) {
            const std::string_view name = EnumeratorName(spelling.substr(start, at - start));
            if (!name.empty()) {
                enumerators.push_back({std::string(name), value});
            }
            // Nameless items count too: in "(Color)-1, Color::Red" the cast uses up -1, so Red
            // gets 0.
            ++value;
            start = at + 1;
        }
    }
    return enumerators;
}

}  // namespace engine
