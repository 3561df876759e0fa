/*
 * Walks markup one 16-bit unit at a time and reports text, elements, line feeds and shortcuts
 * through callbacks, in the order in which they end. One buffer gathers both plain text and the
 * content of an open element, so a token that ends a run empties it before the next run begins. A
 * closed element is split at ";" into pieces, and each piece at "=" into keys and values. Errors
 * go to their own callback and do not stop the walk.
 */
#include "core/text/text_parser.h"

#include <algorithm>

#include "engine/base/text/format.h"
#include "engine/base/text/regex.h"

namespace GameCore {
namespace {

constexpr char OPEN_TOKEN = '<';
constexpr char CLOSE_TOKEN = '>';
constexpr char DISCARD_TOKEN = '\\';
constexpr char ELEMENT_DELIM_TOKEN = ';';
constexpr char ATTR_KV_TOKEN = '=';
constexpr char SHORTCUT_TOKEN = '#';
constexpr char NEWLINE_TOKEN = '\n';
constexpr std::size_t kMaxShortcutDigits = 3;

/// Of any script.
bool IsDecimalDigit(char16_t unit) {
    // Static, so that the pattern is built once, on the first call.
    static const engine::Regex digit(R"(\p{Nd})");
    return digit.Matches(engine::ToUtf8({&unit, 1}));
}

bool IsEscapedInText(char16_t unit) {
    return unit == OPEN_TOKEN || unit == CLOSE_TOKEN || unit == DISCARD_TOKEN;
}

/// A separator behind a backslash is an ordinary character; every other backslash stays.
std::vector<std::string> SplitUnescaped(std::string_view text, char separator) {
    // One empty part to begin with keeps back() valid, and makes empty text give one empty part.
    // Split at ";", the text "a\;b;c" gives "a;b" and "c".
    std::vector<std::string> parts(1);
    for (const char c : text) {
        std::string& part = parts.back();
        if (c != separator) {
            part += c;
        } else if (part.ends_with(DISCARD_TOKEN)) {
            part.back() = separator;
        } else {
            parts.emplace_back();
        }
    }
    return parts;
}

}  // namespace

std::string TextParser::MakePureString(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (IsEscapedInText(c) || c == ELEMENT_DELIM_TOKEN || c == ATTR_KV_TOKEN) {
            escaped += DISCARD_TOKEN;
        }
        escaped += c;
    }
    return escaped;
}

void TextParser::ParseString(std::string_view markup) {
    // The last parse may have ended inside an element, and that state must not carry over.
    m_buffer.clear();
    m_in_element = false;
    m_text_count = 0;

    const std::u16string units = engine::ToUtf16(markup);
    for (std::size_t i = 0; i < units.size(); ++i) {
        const std::u16string_view rest = std::u16string_view(units).substr(i + 1);
        switch (units[i]) {
            case DISCARD_TOKEN:
                // The backslash is dropped only before <, > or another backslash. Before ";" or
                // "=" it stays in the buffer, where SplitUnescaped needs it to tell an escaped
                // separator from a real one.
                if (!rest.empty() && IsEscapedInText(rest.front())) {
                    ++i;
                }
                m_buffer += units[i];
                break;
            case OPEN_TOKEN:
                // A second "<" before the ">" turns what came between into text: "<a<b>" reports
                // the text "a", then the element b.
                DeliverPendingText();
                m_in_element = true;
                break;
            case CLOSE_TOKEN:
                CloseElement(i);
                break;
            case NEWLINE_TOKEN:
                // Delivered even when empty, so a blank line reports an empty text before its line
                // feed.
                DeliverText();
                m_callbacks.new_line.CallIfSet();
                break;
            case SHORTCUT_TOKEN:
                i += ReadShortcut(rest);
                break;
            default:
                m_buffer += units[i];
        }
    }

    // The unfinished content still comes out as text: "<ab" reports the error, then "ab".
    if (m_in_element) {
        m_callbacks.error.CallIfSet("[parser] missing token > ");
    }
    DeliverPendingText();
}

std::string TextParser::TakeBuffer() {
    return engine::ToUtf8(std::exchange(m_buffer, {}));
}

void TextParser::DeliverText() {
    m_text_count += static_cast<int>(m_buffer.size());
    m_callbacks.text.CallIfSet(TakeBuffer());
}

void TextParser::DeliverPendingText() {
    if (!m_buffer.empty()) {
        DeliverText();
    }
}

void TextParser::CloseElement(std::size_t index) {
    if (!std::exchange(m_in_element, false)) {
        m_callbacks.error.CallIfSet(engine::Format("[parser] missing token < at {0}", index));
        m_buffer += CLOSE_TOKEN;
        return;
    }
    if (m_buffer.empty()) {
        return;
    }

    const std::string content = TakeBuffer();
    std::vector<KeyValue> attributes;
    for (const std::string& piece : SplitUnescaped(content, ELEMENT_DELIM_TOKEN)) {
        ParseKeyValue(piece, attributes);
    }
    // Content such as "a=" or ";" holds no complete attribute and ends up here.
    if (attributes.empty()) {
        m_callbacks.error.CallIfSet(engine::Format("[parser] missing token \"{0}\"", content));
    } else {
        m_callbacks.element.CallIfSet(attributes);
    }
}

std::size_t TextParser::ReadShortcut(std::u16string_view rest) {
    // Bypasses DeliverText, which would add to the count: "ab#1cd" counts 2, for "cd" alone.
    if (!m_buffer.empty()) {
        m_callbacks.text.CallIfSet(TakeBuffer());
    }
    // "#1234" reports the shortcut "123" and leaves "4" to be read as text.
    const std::u16string_view window = rest.substr(0, kMaxShortcutDigits);
    const std::u16string_view digits(window.begin(), std::ranges::find_if_not(window, &IsDecimalDigit));
    if (digits.empty()) {
        m_callbacks.text.CallIfSet(std::string(1, SHORTCUT_TOKEN));
    } else {
        m_callbacks.shortcut.CallIfSet(engine::ToUtf8(digits));
    }
    return digits.size();
}

// Takes the words in pairs and sets the last one apart, since it may be a value or stand alone.
// "a=b" gives a with the value b, while "a=b=c" gives that pair and then the single word c.
void TextParser::ParseKeyValue(std::string_view piece, std::vector<KeyValue>& attributes) const {
    std::vector<std::string> words = SplitUnescaped(piece, ATTR_KV_TOKEN);
    const std::string last = std::move(words.back());
    words.pop_back();

    std::string key;
    bool malformed = false;
    for (const std::string& word : words) {
        if (word.empty()) {
            malformed = true;
            m_callbacks.error.CallIfSet(engine::Format("[attr] missing key of string \"{0}\"", piece));
        } else if (key.empty()) {
            key = word;
        } else {
            attributes.push_back({std::exchange(key, {}), word});
        }
    }
    // An empty last word adds nothing, which covers "a=" and the empty piece behind a trailing
    // ";". After a missing key the last word is dropped too, but pairs already complete stay.
    if (!malformed && !last.empty()) {
        attributes.push_back(key.empty() ? KeyValue{last, std::nullopt} : KeyValue{key, last});
    }
}

}  // namespace GameCore
