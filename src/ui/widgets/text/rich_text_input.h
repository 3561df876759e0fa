#pragma once

#include <map>
#include <string>

#include "engine/scene/component.h"

namespace engine {
class InputField;
}

namespace CSGUI {

/// Makes what the player typed safe to show in a label that reads markup.
class CSGUIRichTextInput : public engine::Component {
public:
    static void Describe(engine::Type<CSGUIRichTextInput>& type);

    /// Stores the field's text in DisplayContent, with full-width angle brackets for the plain ones.
    void DOSend();
    /// Does nothing; templates may wire their field to it.
    void OnTextChanged(const std::string& /*text*/) {}
    /// Kept for the scripts: DOSend does not use the pairs.
    void AddTextReplace(const std::string& key, const std::string& value);
    void ClearTextReplace() { mTextReplace.clear(); }

    engine::Handle<engine::InputField> InputField;
    std::string DisplayContent;
    std::string InputContent;

private:
    std::map<std::string, std::string> mTextReplace;
};

}  // namespace CSGUI
