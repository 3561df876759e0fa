#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Text;
class UiMeshText;
}  // namespace engine

namespace CSGUI {

/// Writes fixed texts into its labels when it wakes, each from the string of the same position.
class UILocale : public engine::Component {
public:
    static void Describe(engine::Type<UILocale>& type);

    std::vector<engine::Handle<engine::Text>> textArray;
    std::vector<std::string> textStringArray;
    std::vector<engine::Handle<engine::UiMeshText>> meshTextArray;
    std::vector<std::string> meshTextStringArray;

private:
    void DidWake() override;
};

}  // namespace CSGUI
