/*
 * Puts the material set with a given id on a renderer and keeps the earlier ids on a stack. Change
 * pushes the id it leaves, Restore pops one, and both apply the result through _Change.
 */
#include "effects/materials/material_switcher.h"

#include "engine/render/meshes/skinned_renderer.h"
#include "engine/scene/types/type.h"

namespace GameState::Effect {

REGISTER_CLASS(MaterialSwitcher, engine::Component);

void MaterialGroup::Describe(engine::Type<MaterialGroup>& type) {
    type.Field("id", &MaterialGroup::id).Field("materials", &MaterialGroup::materials);
}

void MaterialSwitcher::Describe(engine::Type<MaterialSwitcher>& type) {
    type.Field("mMaterialID", &MaterialSwitcher::mMaterialID)
        .Field("mMaterialGroup", &MaterialSwitcher::mMaterialGroup)
        .Field("mRenderer", &MaterialSwitcher::mRenderer);
}

void MaterialSwitcher::Change(int id) {
    if (id == mMaterialID) {
        return;
    }
    // From id 0, Change(2) and Change(1) leave 0 and 2 on the stack, so two calls of Restore show
    // 2, then 0.
    mMaterialIDStack.push(mMaterialID);
    mMaterialID = id;
    _Change(id);
}

void MaterialSwitcher::Restore() {
    if (mMaterialIDStack.empty()) {
        return;
    }
    mMaterialID = mMaterialIDStack.top();
    mMaterialIDStack.pop();
    _Change(mMaterialID);
}

void MaterialSwitcher::_Change(int id) {
    // The id is checked against the number of sets, as authors number them from 0.
    if (id < 0 || id >= static_cast<int>(mMaterialGroup.size()) || !mRenderer) {
        return;
    }
    for (const MaterialGroup& group : mMaterialGroup) {
        // Sets are matched by their own id, not by position; when two share an id, the later one
        // stays.
        if (group.id == id) {
            mRenderer->SetSharedMaterials(group.materials);
        }
    }
}

}  // namespace GameState::Effect
