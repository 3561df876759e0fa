#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/base/delegate.h"
#include "engine/base/text/text.h"

namespace GameCore {

struct KeyValue {
    std::string key;
    /// None for an attribute that is a single word.
    engine::OptionalText value;

    friend bool operator==(const KeyValue&, const KeyValue&) = default;
};

/// Reads rich text and reports what it finds: plain text, elements such as "<key=value;word>", line feeds,
/// and shortcuts, which are "#" and up to three digits. Bad markup is reported too, and the parse goes on.
class TextParser {
public:
    /// Any of them may be empty.
    struct Callbacks {
        engine::Delegate<void(const std::string& text)> text;
        engine::Delegate<void(std::span<const KeyValue> attributes)> element;
        engine::Delegate<void(const std::string& message)> error;
        engine::Action new_line;
        engine::Delegate<void(const std::string& digits)> shortcut;
    };

    /// Puts a backslash before each of \ ; < = and >. A "#" cannot be escaped.
    static std::string MakePureString(std::string_view text);

    void SetupCallbacks(Callbacks callbacks) { m_callbacks = std::move(callbacks); }
    /// A callback must not start another parse on the same parser.
    void ParseString(std::string_view markup);
    /// The 16-bit units of text in the last parse, without the runs that a "#" ended.
    int TextCount() const { return m_text_count; }

private:
    std::string TakeBuffer();
    void DeliverText();
    void DeliverPendingText();
    void CloseElement(std::size_t index);
    /// Gives the number of digits that it took from the text behind the "#".
    std::size_t ReadShortcut(std::u16string_view rest);
    void ParseKeyValue(std::string_view piece, std::vector<KeyValue>& attributes) const;

    Callbacks m_callbacks;
    std::u16string m_buffer;
    bool m_in_element = false;
    int m_text_count = 0;
};

}  // namespace GameCore
