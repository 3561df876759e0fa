#pragma once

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

    engine::Handle<engine::InputField> InputField;
    std::string DisplayContent;
    std::string InputContent;
};

}  // namespace CSGUI
