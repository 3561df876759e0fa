/*
 * Reads settings out of a script table: ForEachField walks the pairs and hands each value to the
 * visitor as a ScriptField, whose readers convert it on demand. Integer and Number both parse the
 * result of Text, and a failed parse raises an error with the key and the text.
 */
#include "hud/maps/script_fields.h"

#include "engine/base/error.h"
#include "engine/base/numbers.h"
#include "engine/lua/convert.h"
#include "engine/lua/reference.h"
#include "engine/lua/stack.h"

namespace CSGUI::UIMapSystem {

std::string ScriptField::Text() const {
    return m_stack.ToText(m_index);
}

int ScriptField::Integer() const {
    // Going through the text lets a script number 3.0, which reads "3", pass as the integer 3.
    const std::string text = Text();
    const std::optional<int> number = engine::TryParse<int>(text);
    if (!number) {
        throw engine::FormatError("the map setting \"{0}\" is \"{1}\", which is no integer", m_key, text);
    }
    return *number;
}

float ScriptField::Number() const {
    const std::string text = Text();
    const std::optional<float> number = engine::TryParse<float>(text);
    if (!number) {
        throw engine::FormatError("the map setting \"{0}\" is \"{1}\", which is no number", m_key, text);
    }
    return *number;
}

engine::Vector2 ScriptField::Vector() const {
    // Converted straight from the stack, not through Text, so this reader adds no key to an error.
    return m_stack.Get<engine::Vector2>(m_index);
}

bool ScriptField::Flag() const {
    return m_stack.ToBool(m_index);
}

void ForEachField(const engine::lua::Table& table,
                  const std::function<void(const std::string& key, const ScriptField& value)>& visit) {
    table.ForEach([&visit](engine::lua::Stack& stack, int key, int value) {
        const engine::lua::Type kind = stack.TypeAt(key);
        if (kind != engine::lua::Type::String && kind != engine::lua::Type::Number) {
            return;
        }
        // ToText would turn a number key into a text where it stands, which spoils the walk.
        const std::string name = kind == engine::lua::Type::String
                                     ? stack.ToText(key)
                                     : engine::Value(stack.ToNumber(key)).ToString();
        // The field holds a reference to the local name and a stack position, both good only until
        // this callback returns.
        visit(name, ScriptField(stack, value, name));
    });
}

}  // namespace CSGUI::UIMapSystem
