#pragma once

#include <stack>
#include <vector>

#include "engine/base/handle.h"
#include "engine/scene/component.h"

namespace engine {
class Material;
class SkinnedRenderer;
}  // namespace engine

namespace GameState::Effect {

/// One material set of a model part, by id. Not the effect templates' list of materials, which is a
/// component of its own.
struct MaterialGroup {
    static void Describe(engine::Type<MaterialGroup>& type);

    int id = 0;
    std::vector<engine::Shared<engine::Material>> materials;
};

/// Swaps a model part's whole material set by id, and goes back through the ids it showed before.
class MaterialSwitcher : public engine::Component {
public:
    static void Describe(engine::Type<MaterialSwitcher>& type);

    /// Remembers the current id to go back to; the id already shown changes nothing.
    void Change(int id);
    /// Back to the id shown before the last change; nothing when there is none.
    void Restore();
    int MaterialID() const { return mMaterialID; }
    std::size_t StackDepth() const { return mMaterialIDStack.size(); }

    std::vector<MaterialGroup> mMaterialGroup;
    engine::Handle<engine::SkinnedRenderer> mRenderer;

private:
    /// Shows set `id`; an id outside the list does nothing.
    void _Change(int id);

    int mMaterialID = 0;
    std::stack<int, std::vector<int>> mMaterialIDStack;
};

}  // namespace GameState::Effect
