/*
 * Splits entry paths and reference texts into views without copying, so the parsed text must
 * outlive the result.
 */
#include "engine/assets/names.h"

#include <algorithm>

#include "engine/base/text/text.h"

namespace engine {

EntryPath EntryPath::Parse(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    const std::string_view file = path.substr(start);
    // Without a dot, `rfind` gives npos, the largest size, and `min` makes it the file's length:
    // all name, no extension. For "ui/icons.large.png" the file starts at 3 and its dot is 11.
    const std::size_t dot = std::min(file.rfind('.'), file.size());
    return {path.substr(0, start), file.substr(0, dot), file.substr(dot)};
}

Reference Reference::Parse(std::string_view text) {
    Reference reference;
    if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
        const std::string_view prefix = text.substr(0, colon);
        // Any other prefix stays in the target together with its colon.
        if (prefix == kBuiltIn || IsBundleName(prefix)) {
            reference.bundle = prefix;
            text.remove_prefix(colon + 1);
        }
    }
    // Class names start with a capital, which leaves names such as "icon@2x" and "hero@run" alone.
    const std::size_t at = text.rfind('@');
    if (at != std::string_view::npos && at + 1 < text.size() && text[at + 1] >= 'A' && text[at + 1] <= 'Z') {
        reference.component = text.substr(at + 1);
        text = text.substr(0, at);
    }
    reference.target = text;
    return reference;
}

bool Reference::IsInner() const {
    // Zero means that the first character matched: "./door" is inner, "door.png" is not.
    return bundle.empty() && target.find_first_of("#./") == 0;
}

bool IsBundleName(std::string_view name) {
    return EqualsIgnoringCase(EntryPath::Parse(name).extension, ".ab");
}

}  // namespace engine
